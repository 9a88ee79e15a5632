// A folder the order does not name.
#pragma once

#include "state/viewer_state.h"
