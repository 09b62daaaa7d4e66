#pragma once

#include "platform/engine/Component.hpp"

namespace eng {

// Clips the drawing and the hit-testing of its object's children to its rectangle (scroll views).
class RectMask2D : public Component {};

} // namespace eng
