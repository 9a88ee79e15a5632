// The one process-wide record of the viewer and its accessor.
// A "row" is a stored piece of a line; a "line" is the bytes up to CR or LF.
// Offsets into the shown file are FileOffset (unsigned 64-bit); counts of rows,
// columns and bytes are int32_t and meet offsets only through widen().
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "state/filter_state.h"
#include "state/find_state.h"
#include "state/follow_state.h"
#include "state/goto_state.h"
#include "state/line_count_state.h"
#include "state/matcher_record.h"
#include "state/status_note.h"
#include "state/text_encoding.h"
#include "state/utf8_decoding.h"

using FileOffset = uint64_t;

constexpr int MaxRows = 256;   // row buffers in the store
constexpr int RowBytes = 8192; // bytes per row buffer and per line buffer
static_assert(MaxRows == FilterRowsMost, "a filtered page fills the row store");
static_assert(RowBytes == MatchSpansMost, "a stored row fits the matcher's scratch");
constexpr int MaxColumns = 512;    // visible columns at most
constexpr int PathCapacity = 2048; // wide characters of a path buffer
constexpr int NameCapacity = 1024; // wide characters of a name or title buffer
constexpr int CommandCapacity =
    32768;                        // wide characters of the command line, the most Windows passes
constexpr int ConfigBytes = 1024; // the eleven configuration lines' block and line buffers
constexpr int ConfigFileBytes = 4096; // the configuration file read: the lines and the settings
constexpr int ConfigLines = 11;
constexpr int DefaultLineLimit = 4096;

// Sign-widening of a signed count to an offset, so unsigned comparisons stay visible.
constexpr FileOffset widen(int32_t count)
{
    return static_cast<FileOffset>(static_cast<int64_t>(count));
}

enum class LoadMode : int32_t { Initial = 0, Reload = 1, FindPrevious = 2, Current = 3 };

struct LayoutState {
    int32_t rowCount;     // rows per page
    int32_t columnCount;  // visible columns per row
    int32_t lineLimit;    // bytes of one line read, NUL included (32..8192)
    int32_t columnOffset; // first visible column, never negative
    int32_t cursorRow;    // highlighted row, -1 for none
    int32_t windowLeft;   // last known outer position
    int32_t windowTop;
    int32_t windowWidth; // outer size in the normal state
    int32_t windowHeight;
    int32_t clientWidth; // client area in the normal state, saved beyond the eleven lines
    int32_t clientHeight;
    int32_t captionHeight; // screen y to row distance
    int32_t borderWidth;   // each side's frame: from the outer left edge to the client area
    int32_t screenWidth;   // full-screen client size
    int32_t screenHeight;
    int32_t initialLeft; // where the window is created
    int32_t initialTop;
    int32_t maximized;   // 1 while maximized
    int32_t showCommand; // show command of the entry point
    bool percentJumps;   // Shift+PgUp/PgDn jump by a fraction of the file
};

struct DocumentState {
    FILE* file;                     // the shown file, raw bytes, or null
    FileOffset fileSize;            // 0 when sizeUnknown
    bool sizeUnknown;               // the size query failed
    uint64_t unknownSizeHundredths; // shown in the status bar while sizeUnknown
    wchar_t documentPath[PathCapacity];
    char documentPathAnsi[PathCapacity]; // ANSI form of documentPath
    int32_t documentPathAnsiLength;      // bytes of documentPathAnsi at start
    wchar_t documentName[NameCapacity];  // file-name part of documentPath
    wchar_t windowTitle[NameCapacity];
    // The raw command-line text (quotes and all) until the start has taken the document
    // from it; after a drop, the dropped file's path.
    wchar_t commandPath[CommandCapacity];
    wchar_t programFolder[NameCapacity]; // with its trailing separator
    int32_t programFolderLength;
    wchar_t readmePath[PathCapacity];
    wchar_t configPath[PathCapacity];
    wchar_t exportPath[PathCapacity];
    bool readmeAtStart; // help text shown for lack of an argument
    bool dropOpening;   // a dropped file is being opened
    // Set by the first drop or F1 switch and never cleared: from then on the configuration
    // file is neither read nor used to restore a page in this run (saving is unaffected).
    bool configDone;
    TextEncoding detectedEncoding; // told by the first bytes (detectTextEncoding)
    TextEncoding encoding;         // in force: the detected one, or F8's choice
    bool encodingChosen;           // F8 chose `encoding`; held until another file is shown
    TextEncoding storedEncoding;   // the choice saved with the page, for the restore at start
    bool storedEncodingChosen;     // a choice was saved with the page
    bool utf8;                     // rows hold UTF-8 text: storesUtf8Rows(encoding)
    bool sampleAscii;              // the first bytes are ASCII alone (isAsciiSample)
    unsigned char utf8Sample[Utf8SampleBytes]; // the file's first bytes, read once at opening
};

struct PageState {
    char rowText[MaxRows][RowBytes]; // bytes of each row, no terminator
    int32_t rowLength[MaxRows];      // stored bytes + 2, 0 for a row never loaded
    FileOffset pageStart;            // offset of row 0
    FileOffset rowStart[MaxRows];    // offset of each row read by the last load
    FileOffset secondRowStart;       // offset of row 1
    FileOffset pageEnd;              // offset after the last row, or fileSize
    FileOffset rowEnd[MaxRows];      // offset after each row the last load read
    FileOffset backAnchor;           // target of the backward line search
    int32_t pageBytes;               // sum of stored bytes + 2 over the last load
    uint64_t widestRow;              // widest stored row, at least columnCount
    LoadMode loadMode;
    bool hitEnd;                // the last load reached the end of the file
    bool endMetEarly;           // a read met the file's end before fileSize (it shrank)
    char lineBuffer[RowBytes];  // one line read
    char cleanBuffer[RowBytes]; // one line sanitised
    // A UTF-16 read: a row's code units and its line end, or the units before the page.
    unsigned char unitBuffer[2 * RowBytes + 16];
};

struct SearchState {
    char searchText[SearchCapacity]; // UTF-8, at most SearchLimit characters
    bool anyCase;                    // F6: matching folds case
    bool regex;                      // F7: searchText is a regular expression
    Matcher matcher;          // compiled from searchText, anyCase, regex and utf8 (searchMatcher)
    MatchScratch scratch;     // what the page's matching writes (searchScratch)
    bool rowMatches;          // the row tested last contains searchText
    bool pageHasMatch;        // a row tested since the last reset matched
    bool exportHeaderWritten; // for the shown file in this run
    bool exportFlash;         // the green confirmation is showing
    bool enterDown;           // Enter has been pressed in this window
};

struct InputState {
    bool shiftDown;
    bool ctrlDown;
    bool helpKeyDown;             // F1 is held
    bool insertPasted;            // Shift+Insert pasted: Insert's release leaves the cursor row
    wchar_t pendingHighSurrogate; // the first unit of a typed pair, 0 for none
    bool dragScrolling;           // the right button is held
    bool dragRight;
    bool dragLeft;
    bool dragDown;
    bool dragUp;
    bool dragTimerOn;     // the DragTimer runs
    bool busy;            // starting, opening a drop or switching with F1
    bool resizing;        // the program itself resizes the window
    bool batchScroll;     // a multi-step movement runs: its steps ask for no redraw
    bool eraseBackground; // the next paint first fills the client area
    int32_t wheelLines;   // lines (or columns) a wheel notch moves
};

struct HelpState {
    bool helpShown;
    bool helpSwitching;
    wchar_t savedPath[PathCapacity];
    FileOffset savedPageStart;
    FileOffset savedSecondRowStart;
    FileOffset savedBackAnchor;
    FileOffset savedPageEnd;
    FileOffset savedFileSize;
    int32_t savedColumnOffset;
};

struct ConfigRecord {
    char raw[ConfigFileBytes];            // first 4096 bytes of the file
    size_t rawLength;                     // bytes of raw read
    char lines[ConfigLines][ConfigBytes]; // each line without its LF, terminated
    int32_t lineLengths[ConfigLines];
};

struct ViewerState {
    LayoutState layout;
    DocumentState document;
    PageState page;
    SearchState search;
    InputState input;
    HelpState help;
    ConfigRecord config;
    FindState find;
    FilterState filter;
    FollowState follow;
    LineCountState lineCount;
    GotoState gotoPrompt;
    bool configSaved;                    // the configuration was written in this run
    bool configSaveFailed;               // that save could not replace the file
    char statusNote[StatusNoteCapacity]; // shown until the next key-down, empty for none
    // The matcher's working memory of each scan pool worker, written by that worker alone
    // (scan_workers.h); the core's own thread never touches it while a scan runs.
    MatchScratch workerScratch[ScanWorkersMost];

    HWND mainWindow;
    HINSTANCE instance;
    HFONT rowFont;
    HDC rowDc;               // off-screen strip one row high
    HDC windowDc;            // the window's surface while painting
    MSG message;             // the loop's message record
    uint32_t redrawRequests; // every requestRedraw of the run, which shows a move asks once
    COLORREF backgroundColor;
    COLORREF matchTextColor;
};

// The single instance.
ViewerState& viewer();

// Restores every initial value (the process-start values included), for tests.
void resetViewerState();

// Process-start values: screen size and centred window position. The platform's entry
// calls it before the entry logic, once the screen can be measured.
void initProcessStartValues();
