// Telling the shown file's encoding from its first bytes when it is opened (and while a
// followed file is shorter than them), and putting an encoding in force.
#pragma once

#include "state/text_encoding.h"

// Reads at most the first Utf8SampleBytes of the open file into utf8Sample and sets
// detectedEncoding by detectEncoding and sampleAscii; unless F8 chose one (encodingChosen), puts it
// in force (useEncoding). Windows-1252 when no file is open.
void detectTextEncoding();

// Puts `encoding` in force, as chosen by F8 or the restore (`chosen`) or as detected: sets
// encoding, encodingChosen and utf8. Reads and moves nothing.
void useEncoding(TextEncoding encoding, bool chosen);
