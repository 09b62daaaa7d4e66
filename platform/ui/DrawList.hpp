#pragma once
// One frame of UI as a flat list of drawing commands in canvas coordinates, back to front.
// The window renderer draws it; headless tests inspect it. Built from the live UI tree by UiSystem.
//
// Colours in commands are final: canvas-group alpha and the button-state tint are already applied.
// `state` tells the renderer what the nearest button/slider/drop-down on the object looked like, in case
// it wants to do more (outline a pressed button, grey out text of a disabled one).

#include "platform/ui/UiGeometry.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Particle: one particle of a ParticleSystem, its sprite at `rect` in `color` (the renderer's cheap path:
// no fills, no aspect, the tint changes every frame).
enum class DrawKind { FillRect, Image, Text, PushClip, PopClip, Particle };

enum class WidgetState { None, Normal, Pressed, Disabled };

// A field added here joins the comparison in DrawList::SameDrawing, or the window misses its changes.
struct DrawCommand {
    DrawKind kind = DrawKind::FillRect;
    UiRect rect; // destination (FillRect, Image, Text) or clip rectangle (PushClip)
    Color color; // fill colour, image tint or text colour
    WidgetState state = WidgetState::None;
    const GameObject* source = nullptr; // the object that produced the command (valid during this frame)

    // FillRect
    float cornerRadius = 0.0f;

    // Image
    std::string sprite; // sprite name, empty = plain rectangle in `color`
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f; // 0..1; 1 = whole image
    bool filled = false;     // false: draw the whole image, ignore the fill fields
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Text (UTF-8; may hold <color=...>, <b> markup when richText is set)
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    bool outline = false;
    Color outlineColor = Color::Black();
};

class DrawList {
  public:
    // Forgets the commands but keeps their storage (and their strings' capacity) for the next frame.
    void Clear() { count_ = 0; }

    DrawCommand& FillRect(const UiRect& r, const Color& c, float cornerRadius = 0.0f);
    DrawCommand& Image(std::string_view sprite, const UiRect& r, const Color& tint);
    DrawCommand& Text(std::string_view text, const UiRect& r, int fontSize, const Color& c,
                      TextAnchor alignment = TextAnchor::UpperLeft);
    DrawCommand& Particle(std::string_view sprite, const UiRect& r, const Color& c);
    DrawCommand& PushClip(const UiRect& r);
    DrawCommand& PopClip();

    std::span<const DrawCommand> commands() const { return {cmds_.data(), count_}; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const DrawCommand& operator[](std::size_t i) const { return cmds_[i]; }

    // Whether both lists draw the same picture: the same commands with the same fields, whichever objects
    // produced them. A window that already shows `other` need not draw this one.
    bool SameDrawing(const DrawList& other) const;

    // Convenience for tests and tools: the first command of a kind whose text or sprite equals `what`.
    const DrawCommand* FindText(std::string_view what) const;
    const DrawCommand* FindSprite(std::string_view what) const;
    std::size_t CountOf(DrawKind kind) const;

  private:
    DrawCommand& Next(DrawKind kind);
    // An Image or a Particle: `sprite` at `r` in `tint`.
    DrawCommand& Sprite(DrawKind kind, std::string_view sprite, const UiRect& r, const Color& tint);

    std::vector<DrawCommand> cmds_;
    std::size_t count_ = 0;
};

} // namespace eng
