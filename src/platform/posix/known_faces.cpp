// The known faces: family names matched without regard to case, and the Liberation Mono file
// of each weight and slant in both folders it may be installed in.
#include "platform/posix/known_faces.h"

#include <strings.h>

namespace
{

constexpr const char* KnownFamilies[] = {"Courier", "Courier New", "Liberation Mono"};

// Indexed by bold * 2 + italic, then by folder.
constexpr int FolderCount = 2;
constexpr const char* StyleFiles[][FolderCount] = {
    {"/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationMono-Italic.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf"},
    {"/usr/share/fonts/truetype/liberation/LiberationMono-BoldItalic.ttf",
     "/usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf"},
};

bool isKnownFamily(const char* family)
{
    for (const char* known : KnownFamilies)
        if (strcasecmp(family, known) == 0)
            return true;
    return false;
}

} // namespace

const char* knownFaceFile(const char* family, bool bold, bool italic, int candidate)
{
    if (family == nullptr || !isKnownFamily(family) || candidate < 0 || candidate >= FolderCount)
        return nullptr;
    return StyleFiles[(bold ? 2 : 0) + (italic ? 1 : 0)][candidate];
}
