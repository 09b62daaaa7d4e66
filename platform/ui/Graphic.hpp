#pragma once
// Something visible on a UI object: a colour and whether it catches the pointer.

#include "platform/engine/Component.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace eng {

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

} // namespace eng
