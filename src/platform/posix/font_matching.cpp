// The one fontconfig query both font lookups make, completed with the configuration's and the
// defaults' substitutions.
#include "platform/posix/font_matching.h"

FcPattern* bestFontMatch(FcPattern* pattern)
{
    if (pattern == nullptr)
        return nullptr;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}
