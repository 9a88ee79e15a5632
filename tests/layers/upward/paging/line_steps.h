// A lower folder that reaches up to the application.
#pragma once

#include "app/main_window.h"
