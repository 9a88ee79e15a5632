// The main window: creation, geometry messages and the one redraw request.
#pragma once

#include "platform/win32.h"

// The window class the entry registers and the main window is created from.
constexpr const wchar_t* WindowClassName = L"WindowsApp";

void createMainWindow();
void requestRedraw();
void onMove();
void onSize(WPARAM kind, int width, int height);
void onKillFocus();
void onQuitRequest();
