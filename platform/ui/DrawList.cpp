/*
 * Records a frame's drawing commands in an array reused between frames. Each builder takes a slot
 * from Next, fills in the fields its kind needs and returns it so the caller can set more. count_
 * marks the live part of cmds_, so comparing and searching ignore slots left from a longer frame.
 */
#include "platform/ui/DrawList.hpp"

namespace eng {

// Grows cmds_ only when no old slot is left: after a frame of 10 commands and Clear, the next 10
// reuse theirs. Growth may move the array, so a returned reference holds only until the next
// command is added. A field not reset here would keep its value from the earlier frame.
DrawCommand& DrawList::Next(DrawKind kind) {
    if (count_ == cmds_.size()) cmds_.emplace_back();
    DrawCommand& c = cmds_[count_++];
    // Reset field by field instead of assigning a fresh command, so the strings keep their buffers.
    c.kind = kind;
    c.rect = {};
    c.color = Color::White();
    c.state = WidgetState::None;
    c.source = nullptr;
    c.cornerRadius = 0.0f;
    c.sprite.clear();
    c.fillMethod = FillMethod::Horizontal;
    c.fillOrigin = FillOrigin::Left;
    c.fillAmount = 1.0f;
    c.filled = false;
    c.fillClockwise = true;
    c.preserveAspect = false;
    c.text.clear();
    c.fontSize = 0;
    c.alignment = TextAnchor::UpperLeft;
    c.wrap = true;
    c.bold = false;
    c.richText = true;
    c.outline = false;
    c.outlineColor = Color::Black();
    return c;
}

namespace {

// Leaves out only source. Floats such as fillAmount are compared exactly, so the smallest change
// counts.
bool SamePicture(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.rect == b.rect && a.color == b.color && a.state == b.state &&
           a.cornerRadius == b.cornerRadius && a.sprite == b.sprite && a.fillMethod == b.fillMethod &&
           a.fillOrigin == b.fillOrigin && a.fillAmount == b.fillAmount && a.filled == b.filled &&
           a.fillClockwise == b.fillClockwise && a.preserveAspect == b.preserveAspect && a.text == b.text &&
           a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap && a.bold == b.bold &&
           a.richText == b.richText && a.outline == b.outline && a.outlineColor == b.outlineColor;
}

} // namespace

// Commands are compared pairwise in order, because later ones paint over earlier ones.
bool DrawList::SameDrawing(const DrawList& other) const {
    if (count_ != other.count_) return false;
    for (std::size_t i = 0; i < count_; ++i)
        if (!SamePicture(cmds_[i], other.cmds_[i])) return false;
    return true;
}

DrawCommand& DrawList::FillRect(const UiRect& r, const Color& col, float cornerRadius) {
    DrawCommand& c = Next(DrawKind::FillRect);
    c.rect = r;
    c.color = col;
    c.cornerRadius = cornerRadius;
    return c;
}

DrawCommand& DrawList::Sprite(DrawKind kind, std::string_view sprite, const UiRect& r, const Color& tint) {
    DrawCommand& c = Next(kind);
    // Copied into the slot's own buffer, so the view need not outlive the call.
    c.sprite.assign(sprite);
    c.rect = r;
    c.color = tint;
    return c;
}

DrawCommand& DrawList::Image(std::string_view sprite, const UiRect& r, const Color& tint) {
    return Sprite(DrawKind::Image, sprite, r, tint);
}

DrawCommand& DrawList::Text(std::string_view text, const UiRect& r, int fontSize, const Color& col,
                            TextAnchor alignment) {
    DrawCommand& c = Next(DrawKind::Text);
    c.text.assign(text);
    c.rect = r;
    c.fontSize = fontSize;
    c.color = col;
    c.alignment = alignment;
    return c;
}

DrawCommand& DrawList::Particle(std::string_view sprite, const UiRect& r, const Color& tint) {
    return Sprite(DrawKind::Particle, sprite, r, tint);
}

DrawCommand& DrawList::PushClip(const UiRect& r) {
    DrawCommand& c = Next(DrawKind::PushClip);
    c.rect = r;
    return c;
}

DrawCommand& DrawList::PopClip() {
    return Next(DrawKind::PopClip);
}

// Matches the whole string, markup included; the pointer goes stale when the list grows.
const DrawCommand* DrawList::FindText(std::string_view what) const {
    for (const DrawCommand& c : commands())
        if (c.kind == DrawKind::Text && c.text == what) return &c;
    return nullptr;
}

const DrawCommand* DrawList::FindSprite(std::string_view what) const {
    // A Particle with the same sprite is not matched.
    for (const DrawCommand& c : commands())
        if (c.kind == DrawKind::Image && c.sprite == what) return &c;
    return nullptr;
}

std::size_t DrawList::CountOf(DrawKind kind) const {
    std::size_t n = 0;
    for (const DrawCommand& c : commands())
        n += c.kind == kind ? 1 : 0;
    return n;
}

} // namespace eng
