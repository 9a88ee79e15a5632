// The one fontconfig query both font lookups make: a pattern completed with the
// configuration's and the defaults' substitutions, answered with the best installed match.
#pragma once

#include <fontconfig/fontconfig.h>

// Completes pattern, asks for its best match and destroys pattern (null is allowed); gives
// the match, which the caller destroys, or null when there is none.
FcPattern* bestFontMatch(FcPattern* pattern);
