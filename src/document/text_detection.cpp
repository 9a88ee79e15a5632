// The encoding decision of an opened file: one read of its first bytes from offset 0.
#include "document/text_detection.h"

#include "state/viewer_state.h"

void detectTextEncoding()
{
    DocumentState& document = viewer().document;
    document.utf8 = false;
    if (document.file == nullptr)
        return;
    _fseeki64(document.file, 0, SEEK_SET);
    const size_t read = fread(document.utf8Sample, 1, Utf8SampleBytes, document.file);
    document.utf8 = isUtf8Sample(document.utf8Sample, static_cast<int32_t>(read));
}
