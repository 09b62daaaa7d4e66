#pragma once

#include "platform/ui/Graphic.hpp"

#include <algorithm>
#include <string>

namespace eng {

// A float that always stays within 0..1 (fill amounts); assign any value, read the clamped one.
class UnitFloat {
  public:
    constexpr UnitFloat(float v = 1.0f) : v_(Clamp(v)) {}
    constexpr UnitFloat& operator=(float v) {
        v_ = Clamp(v);
        return *this;
    }
    constexpr operator float() const { return v_; }

  private:
    static constexpr float Clamp(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; } // NaN -> 0
    float v_;
};

enum class ImageType { Simple, Filled };

// A sprite by name, tinted with `color`. Filled images show only `fillAmount` of themselves, growing from
// `fillOrigin` (bars, countdown rings).
class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite; // empty: a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    UnitFloat fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0.0f; // for plain rectangles
};

} // namespace eng
