// A dropped text/uri-list (RFC 2483) as local file paths: one URI a line, lines ending in
// CR LF or LF, comment lines starting with '#'. A "file:" URI whose host is empty,
// "localhost" or this machine's name gives its path with %XX escapes decoded; other URIs are
// not files here and are skipped, and so is a path that cannot be given whole.
#pragma once

#include <cstddef>

#include "platform/posix/api_limits.h"

// Decodes the list's local paths into paths (at most capacity). A line whose path holds a NUL
// (raw or escaped) or more than DropPathCapacity - 1 characters gives nothing, as a cut
// path could name another file. Returns how many it decoded.
int filePathsOfUriList(const char* list, size_t length, const char* hostName,
                       wchar_t (*paths)[DropPathCapacity], int capacity);
