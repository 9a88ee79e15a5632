// F1: switching between the shown document and the help text.
#pragma once

void toggleHelp();
