/*
 * Draws points in the enclosing square or cube and rejects those outside the circle or sphere, so
 * the kept ones stay evenly spread.
 */
#include "platform/engine/RandomPoints.hpp"

namespace eng {

Vec2 InsideUnitCircle(Random& random) {
    for (;;) {
        const float x = random.SignedUnitOpen(), y = random.SignedUnitOpen();
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vec3 InsideUnitSphere(Random& random) {
    for (;;) {
        const float x = random.SignedUnitOpen(), y = random.SignedUnitOpen(), z = random.SignedUnitOpen();
        if (x * x + y * y + z * z <= 1.0f) return {x, y, z};
    }
}

} // namespace eng
