// The core reaching the operating system past the seam.
#pragma once

#include <unistd.h>

#include "platform/win32.h"
