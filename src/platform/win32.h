// The operating-system services the core uses, under their Win32 and C runtime names.
// On Windows these are the SDK's and the runtime's own; elsewhere our POSIX layer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <ctime>

#include "platform/code_page_1252.h"
#include "platform/shared/scan_pool.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
#else
#include "platform/posix/api.h"
#endif
