#pragma once
// Points uniform inside the unit circle and sphere (boundary included), drawn from a random source.

#include "platform/engine/Vector.hpp"
#include "platform/services/Random.hpp"

namespace eng {

Vec2 InsideUnitCircle(Random& random);
Vec3 InsideUnitSphere(Random& random);

} // namespace eng
