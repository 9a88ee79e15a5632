// Temporary no-op application shell until the window and dispatch replace this file.
#include "app/entry.h"
#include "app/main_window.h"
#include "app/window_proc.h"

void createMainWindow() {}
void requestRedraw() {}
void onMove() {}
void onSize(WPARAM, int, int) {}
void onKillFocus() {}
void onQuitRequest() {}
bool startViewer(HINSTANCE, const wchar_t*, int) { return false; }
int runMessageLoop() { return 0; }
LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
