// F1: switching between the shown document and the help text, and putting back the
// document that the switch set aside.
#pragma once

// F1: shows the help text in place of the document, or the document again, from the page
// it showed, under busy. Switches once per press (helpKeyDown), and not at all while the
// help text is the document itself; sets configDone for the rest of the run.
void toggleHelp();
// Puts back the document's offsets, column and path as F1 set them aside; its size and the
// open file are left alone (the caller reopens or measures).
void putSavedDocumentBack();
