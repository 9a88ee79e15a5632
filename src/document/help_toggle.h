// F1: switching between the shown document and the help text, and putting back the
// document that the switch set aside.
#pragma once

void toggleHelp();
// The document's offsets, column and path as F1 set them aside; its size is left alone.
void putSavedDocumentBack();
