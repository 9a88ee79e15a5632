// Telling whether the shown file is UTF-8 text, once when it is opened.
#pragma once

// Reads at most the first Utf8SampleBytes of the open file, once, into utf8Sample and sets
// utf8 by the detection rule; utf8 is false when no file is open.
void detectTextEncoding();
