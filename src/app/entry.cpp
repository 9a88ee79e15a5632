// The entry logic: the window class, start-up up to the message loop, and the loop itself.
// "Start-up" is everything before the first message is taken; busy holds off paints and
// pointer moves meanwhile.
#include "app/entry.h"

#include "app/main_window.h"
#include "app/start_document.h"
#include "app/window_proc.h"
#include "document/follow_watch.h"
#include "mouse/wheel.h"
#include "search/background_work.h"
#include "search/scan_workers.h"
#include "state/page_grid.h"
#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

constexpr int ProgramIcon = 1000;
constexpr int RowFontHeight = RowHeight; // a font cell fills one row of the grid
constexpr const wchar_t* RowFontFace = L"Courier";

bool registerWindowClass()
{
    HINSTANCE instance = viewer().instance;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ProgramIcon));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(0, 0, 0));
    windowClass.lpszClassName = WindowClassName;
    return RegisterClassExW(&windowClass) != 0;
}

// Fixed pitch and the modern family: where the system has no "Courier" of 10-pixel cells (a
// fresh Wine prefix, a Windows without the raster face), its substitute is still monospace.
HFONT createRowFont()
{
    return CreateFontW(RowFontHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, RowFontFace);
}

// The document, its window and the font, once the class exists.
void openViewer(const wchar_t* commandLine)
{
    ViewerState& s = viewer();
    copyWide(s.document.commandPath, CommandCapacity, commandLine != nullptr ? commandLine : L"");
    openStartDocument();
    s.rowFont = createRowFont();
    readWheelLines();
}

// The next message to dispatch; false at the quit message or when none can come. While work
// runs in slices (background_work.h: a find, the filter's gathering, the whole-file export,
// the line count), a message that waits comes first and a slice runs when none does, so
// keys and paints are served between slices in the order they came. While the follow mode
// watches a folder, the loop waits alertably, so the watch's completion runs between messages
// and posts its notice behind the input that came before it.
bool nextMessage(MSG& message)
{
    for (;;) {
        if (!backgroundWorkPending() && !watching())
            return GetMessageW(&message, nullptr, 0, 0) > 0;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE)
            return message.message != WM_QUIT;
        const DWORD wait = backgroundWorkPending() ? 0 : INFINITE;
        const DWORD woke =
            MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_ALERTABLE);
        if (backgroundWorkPending())
            runBackgroundSlice();
        else if (woke == WAIT_FAILED)
            return GetMessageW(&message, nullptr, 0, 0) > 0;
    }
}

} // namespace

bool startViewer(HINSTANCE instance, const wchar_t* commandLine, int showCommand)
{
    ViewerState& s = viewer();
    s.input.busy = true;
    s.instance = instance;
    s.layout.showCommand = showCommand;
    const bool registered = registerWindowClass();
    // The scan pool's workers start once, for every find, line count, filter view's skip and
    // Ctrl+Enter of the run. One worker (a machine of two cores) scans no faster than the loop and,
    // below its priority, slower on a busy machine: then, as without workers, those scan in the
    // message loop.
    if (startScanWorkers(0) && scanWorkerCount() >= 2) {
        s.find.chunks.chunkBytes = ScanChunkBytesMost;
        s.lineCount.chunks.chunkBytes = ScanChunkBytesMost;
        s.filter.skip.chunkBytes = ScanChunkBytesMost - ScanMarginBytes;
        s.filter.wholeExport.chunks.chunkBytes = ExportChunkBytes;
    }
    if (registered)
        openViewer(commandLine);
    s.input.busy = false;
    return registered;
}

int runMessageLoop()
{
    MSG& message = viewer().message;
    while (nextMessage(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // 0 for the quit message's code, or -1 when messages failed.
    return static_cast<int>(message.wParam);
}
