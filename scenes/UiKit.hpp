#pragma once
// Small building blocks for the scene builders, so every screen on the 1080 x 1920 canvas shares one
// look: a dark night-blue background, rounded cards, gold primary buttons with an icon and a caption,
// bars, and captions taken from the string table in the four languages.
//
// Positions are in canvas units of the parent's rectangle (origin top-left, y down). Captions given by
// key become Localization components, so they follow the stored language and change with it.

#include "frontend/Localization.hpp"
#include "frontend/ScreenLoader.hpp"
#include "frontend/StringTable.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace UiKit {

// The colours of the game's screens.
namespace Palette {
inline constexpr eng::Color kBackground{0.11f, 0.12f, 0.24f, 1.0f};
inline constexpr eng::Color kCard{0.16f, 0.17f, 0.31f, 0.98f};
inline constexpr eng::Color kCardEdge{0.36f, 0.38f, 0.62f, 1.0f};
inline constexpr eng::Color kInset{0.10f, 0.11f, 0.21f, 1.0f};
inline constexpr eng::Color kGold{0.96f, 0.70f, 0.22f, 1.0f};
inline constexpr eng::Color kGoldDark{0.62f, 0.40f, 0.08f, 1.0f};
inline constexpr eng::Color kTeal{0.20f, 0.66f, 0.60f, 1.0f};
inline constexpr eng::Color kTealDark{0.09f, 0.38f, 0.35f, 1.0f};
inline constexpr eng::Color kGrey{0.34f, 0.36f, 0.50f, 1.0f};
inline constexpr eng::Color kGreyDark{0.20f, 0.21f, 0.32f, 1.0f};
inline constexpr eng::Color kRed{0.84f, 0.30f, 0.28f, 1.0f};
inline constexpr eng::Color kText{0.95f, 0.95f, 0.98f, 1.0f};
inline constexpr eng::Color kTextDim{0.70f, 0.72f, 0.84f, 1.0f};
inline constexpr eng::Color kTextDark{0.16f, 0.11f, 0.05f, 1.0f};
inline constexpr eng::Color kShade{0.02f, 0.02f, 0.06f, 0.72f};
} // namespace Palette

enum class ButtonStyle { Primary, Secondary, Quiet };

// The captions of the game, loaded once per process.
const StringTable& Strings();
// The screen files (assets/ui) over those captions.
const ScreenLoader& Screens();
// A screen file of pieces built again and again, read once per reload.
std::shared_ptr<const ScreenPieces> Pieces(const std::string& screen);
// Reads the captions and the screen files of `assets` (strings/, ui/, icons/) again and checks every
// screen; only when all are good do they replace the ones in use. Throws ContentError or ScreenError.
void ReloadKit(const std::filesystem::path& assets);

// A list that scrolls up and down: `view` clips, `content` grows from the top with its rows, laid out
// `columns` cells a row and centred. Returns the content's grid; the scroll is on `view`.
eng::GridLayoutGroup* VerticalScrollGrid(eng::GameObject* view, eng::GameObject* content, eng::Vec2 cell,
                                         eng::Vec2 spacing, eng::RectOffset padding, int columns);

// A root canvas object; higher sorting orders draw on top.
eng::GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0);

// An empty UI node at `offset` from the parent's point `anchor` (0..1 each way; the node's own pivot is
// the same point), of the given size.
eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                      eng::Vec2 offset = {});
// A node that fills its parent inside the margins.
eng::GameObject* Fill(eng::GameObject* parent, const std::string& name, float margin = 0.0f);

// A plain or rounded rectangle.
eng::Image* Rect(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                 eng::Vec2 offset, eng::Color color, float radius = 0.0f);
// Full-screen background: a vertical gradient from `top` to half its brightness.
eng::Image* Background(eng::GameObject* parent, eng::Color top = Palette::kBackground);
// A dim layer over the whole parent that also catches taps, so nothing behind a dialogue reacts.
eng::Image* Shade(eng::GameObject* parent, const std::string& name = "Shade");
// A rounded card with a thin lighter edge; returns the card's content object.
eng::GameObject* Card(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                      eng::Vec2 offset = {});

// An icon sprite (assets/icons), tinted.
eng::Image* Icon(eng::GameObject* parent, const std::string& name, const std::string& sprite,
                 eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 offset = {}, eng::Color tint = Palette::kText);

struct TextStyle {
    int fontSize = 44;
    eng::Color color = Palette::kText;
    eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool outline = false;
};
inline TextStyle Title(int size = 64) {
    return {size, Palette::kText, eng::TextAnchor::MiddleCenter, true, true, false};
}
inline TextStyle Body(int size = 40) {
    return {size, Palette::kTextDim, eng::TextAnchor::UpperLeft, false, true, false};
}

// A fixed text (names, numbers).
eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, eng::Vec2 anchor,
                 eng::Vec2 size, eng::Vec2 offset = {}, const TextStyle& style = {});
// A caption from the string table in the stored language.
eng::Text* Caption(eng::GameObject* parent, const std::string& name, const std::string& key, eng::Vec2 anchor,
                   eng::Vec2 size, eng::Vec2 offset = {}, const TextStyle& style = {});
// Gives an existing text the four captions of `key`.
Localization* Localize(eng::Text* text, const std::string& key);
// Gives an existing text four texts of its own, one per language (content names, descriptions).
Localization* Localize(eng::Text* text, const std::array<std::string, 4>& texts);

struct ButtonParts {
    eng::GameObject* root = nullptr;
    eng::Button* button = nullptr;
    eng::Image* face = nullptr;
    eng::Image* icon = nullptr;   // nullptr without an icon
    eng::Text* caption = nullptr; // nullptr without a caption
};
// A rounded button with an optional icon left of its caption (or alone, centred) and a drop shadow.
// captionKey is a string-table key; empty for an icon-only button.
ButtonParts MakeButton(eng::GameObject* parent, const std::string& name, const std::string& captionKey,
                       const std::string& icon, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 offset = {},
                       ButtonStyle style = ButtonStyle::Primary);

struct BarParts {
    eng::GameObject* root = nullptr;
    eng::Image* fill = nullptr; // fillAmount is the bar's value
    eng::Text* label = nullptr; // centred on the bar
};
// A horizontal bar on a dark rounded track.
BarParts MakeBar(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                 eng::Vec2 offset, eng::Color fill);

// The full-screen fade panel: its own top canvas, black, covering the scene until its fader fades it.
eng::CanvasGroup* FadePanel(const std::string& name = "Fade");

} // namespace UiKit
