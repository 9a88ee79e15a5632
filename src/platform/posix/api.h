// Our declarations of the Win32 and C runtime subset the core and the backends use, for POSIX
// systems: the one include point of the layer. Names, types and constants follow the documented
// Win32 interface; where our behaviour differs from Windows, one line at the declaration says
// how. Each subject has its own header; a new subject gets a new api_<subject>.h included here.
#pragma once

#include "platform/posix/api_background.h"
#include "platform/posix/api_change_notices.h"
#include "platform/posix/api_clipboard.h"
#include "platform/posix/api_environment.h"
#include "platform/posix/api_file_moves.h"
#include "platform/posix/api_files.h"
#include "platform/posix/api_gdi.h"
#include "platform/posix/api_limits.h"
#include "platform/posix/api_ownership.h"
#include "platform/posix/api_runtime.h"
#include "platform/posix/api_text_extent.h"
#include "platform/posix/api_types.h"
#include "platform/posix/api_user.h"
