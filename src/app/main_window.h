// The main window: creation, geometry messages and the one redraw request.
#pragma once

#include "platform/win32.h"

void createMainWindow();
void requestRedraw();
void onMove();
void onSize(WPARAM kind, int width, int height);
void onKillFocus();
void onQuitRequest();
