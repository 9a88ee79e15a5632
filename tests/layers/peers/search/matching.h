// Two peers of one level, one using the other.
#pragma once

#include "mouse/edge_zones.h"
