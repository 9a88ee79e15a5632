// The first start's document: the paths, the configuration, the window and the stored page.
#pragma once

// Resolves the program folder, the data paths and the document the command-line text in
// commandPath names, reads the configuration file (window position, line limit, cursor
// row, search text), creates the window, opens the document and restores the stored page
// when the configuration describes this file unchanged. Runs once, before the loop.
void openStartDocument();
