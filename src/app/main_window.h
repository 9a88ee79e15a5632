// The main window: creation, geometry messages, focus loss and the quit request.
#pragma once

#include "platform/win32.h"

// The window class the entry registers and the main window is created from.
constexpr const wchar_t* WindowClassName = L"WindowsApp";

void createMainWindow();
void onMove();
void onSize(WPARAM kind, int width, int height);
void onKillFocus();
void onQuitRequest();
