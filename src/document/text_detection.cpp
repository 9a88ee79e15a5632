// The encoding decision of an opened file: one read of its first bytes from offset 0.
#include "document/text_detection.h"

#include "state/viewer_state.h"

void useEncoding(TextEncoding encoding, bool chosen)
{
    DocumentState& document = viewer().document;
    document.encoding = encoding;
    document.encodingChosen = chosen;
    // Derived from encoding here, so assigning encoding elsewhere would leave utf8 stale.
    document.utf8 = storesUtf8Rows(encoding);
}

void detectTextEncoding()
{
    DocumentState& document = viewer().document;
    document.detectedEncoding = TextEncoding::Windows1252;
    document.sampleAscii = false;
    if (document.file != nullptr) {
        _fseeki64(document.file, 0, SEEK_SET);
        // A short file or failed read lowers the count, down to 0, which keeps older bytes in
        // utf8Sample out of the decision.
        const auto read =
            static_cast<int32_t>(fread(document.utf8Sample, 1, Utf8SampleBytes, document.file));
        document.detectedEncoding = detectEncoding(document.utf8Sample, read);
        document.sampleAscii = isAsciiSample(document.utf8Sample, read);
    }
    // A chosen encoding stays in force though detectedEncoding was updated; passing false lets the
    // next detection replace this one.
    if (!document.encodingChosen)
        useEncoding(document.detectedEncoding, false);
}
