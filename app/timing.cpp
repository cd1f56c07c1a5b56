#include "app/timing.h"

#include <algorithm>
#include <cmath>

namespace velin {

Timing& Times()
{
    static Timing table;
    return table;
}

void ScaleTimes(double factor)
{
    Timing& t = Times();
    // Timing holds only ints, so it can be walked as an array.
    static_assert(sizeof(Timing) % sizeof(int) == 0);
    int* v = reinterpret_cast<int*>(&t);
    for (std::size_t i = 0; i < sizeof(Timing) / sizeof(int); ++i)
        v[i] = std::max(1, static_cast<int>(std::lround(v[i] * factor)));
}

void ResetTimes() { Times() = Timing(); }

} // namespace velin
