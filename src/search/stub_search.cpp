// Temporary no-op search and export until the real ones replace this file.
#include "search/export.h"
#include "search/key_map.h"
#include "search/matching.h"

void buildKeyMap() {}
bool isCharacterKey(WPARAM) { return false; }
void typeSearchKey(WPARAM) {}
void eraseSearchChar() {}
char typedCharacter(WPARAM, bool) { return 0; }
bool rowMatchesSearch(int32_t) { return false; }
void makeExportPath() {}
void exportMatches() {}
void exportStamp(char* stamp, size_t capacity, const char*, const char*)
{
    if (capacity > 0)
        stamp[0] = 0;
}
void endExportFlash() {}
void onEnterDown() {}
void onEnterUp() {}
void onExportFlashTimer() {}
