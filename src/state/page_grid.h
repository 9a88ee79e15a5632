// The page grid on the window: every row is 18 pixels high, the first starts 2 pixels below
// the client area's top, a column of the fixed-pitch row font is 10 pixels wide, and the
// status bar's strip lies 22 pixels above the client area's bottom. The
// drawing places rows by it and the pointer is mapped back to rows and columns by it.
#pragma once

constexpr int RowHeight = 18;    // pixels of a row, and of the status bar's strip
constexpr int RowTop = 2;        // from the client area's top to the first row
constexpr int ColumnWidth = 10;  // pixels of one column of the row font
constexpr int StatusBarGap = 22; // from the client area's bottom to the status bar's top
