// Whether the export file is the shown file: the export must never write into what is shown,
// whatever name reaches it (a link, a name the platform cuts or folds to the same file).
#pragma once

#include <span>

#include "state/file_identity.h"

// Whether two paths name one file as the platform compares names: where folders end in a
// backslash, letter case does not count and '/' is a backslash too (pure).
bool samePathText(const wchar_t* a, const wchar_t* b);

// An export file that exists is the shown file when it is one of the shown files by identity;
// one that does not exist yet only when its name is one of theirs (pure).
bool exportTargetIsShown(const FileIdentity& target, std::span<const FileIdentity> shown,
                         bool sameName);

// Whether exportPath is the shown file: the open file, the file documentPath names and, while
// the help text shows, the document set aside. Three status queries, nothing read.
bool exportPathIsShownFile();
