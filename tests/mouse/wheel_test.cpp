// The steps of a wheel turn: whole notches times the lines per notch, at least one step for
// any turn, the delta's sign kept.
#include "mouse/wheel.h"
#include "support/fixture.h"

TEST(Wheel, StepsOfATurn)
{
    struct Case {
        const char* name;
        int delta;
        int32_t perNotch;
        int32_t steps;
    };
    const Case cases[] = {
        {"one notch away", 120, 3, 3},
        {"one notch towards", -120, 3, -3},
        {"two notches at once", 240, 3, 6},
        {"a fine wheel's eighth of a notch", 15, 3, 1},
        {"a fine wheel's eighth towards", -15, 3, -1},
        {"a notch and a half", 180, 3, 4},
        {"one line a notch", 120, 1, 1},
        {"no turn", 0, 3, 0},
        {"no lines a notch", 120, 0, 0},
        {"the largest delta", 32767, 3, 819},
        {"the smallest delta", -32768, 3, -819},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheelSteps(c.delta, c.perNotch), c.steps);
    }
}
