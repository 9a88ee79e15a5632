// The page grid on the window: every row is 18 pixels high, the first starts 2 pixels below
// the client area's top, and a column of the fixed-pitch row font is 10 pixels wide. The
// drawing places rows by it and the pointer is mapped back to rows and columns by it.
#pragma once

constexpr int RowHeight = 18;   // pixels of a row, and of the status bar's strip
constexpr int RowTop = 2;       // from the client area's top to the first row
constexpr int ColumnWidth = 10; // pixels of one column of the row font
