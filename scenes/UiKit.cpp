/*
 * Creates the shared widgets of the screens and keeps the caption tables and screen loaders they
 * draw on. Loaded resources live in a list of kits under one mutex: the last kit is current, a
 * reload appends another, and older ones stay alive. The widget builders are layered, with Node
 * and Fill making the placed objects and the richer builders such as MakeButton and MakeBar
 * composing them. Captions given by key reach the current kit through Strings, while plain shapes
 * never touch it.
 */
#include "scenes/UiKit.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectMask2D.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace UiKit {

namespace {

// The captions and screens in use, and the ones a reload replaced: those are kept, since objects built
// from them may still point at their texts.
struct Kit {
    // Declared before screens because the loader is built over this table: members are destroyed
    // in reverse order, so the loader goes first.
    std::unique_ptr<StringTable> strings;
    std::unique_ptr<ScreenLoader> screens;
    // Cached per kit, so a reload starts with an empty cache and reads the pieces from the new
    // files.
    std::map<std::string, std::shared_ptr<const ScreenPieces>> pieces;
};
// A function-local static is constructed on first use, so the lock is ready even when another
// file's static initializer asks for it.
std::mutex& KitLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::unique_ptr<Kit>>& Kits() {
    static std::vector<std::unique_ptr<Kit>> kits;
    return kits;
}
// The caller must hold KitLock, since the empty check and the push are not guarded here and a
// std::mutex cannot be locked twice by one thread. Each kit sits behind a unique_ptr, so the
// returned reference survives growth of the vector.
Kit& Current() {
    std::vector<std::unique_ptr<Kit>>& kits = Kits();
    if (kits.empty()) {
        auto kit = std::make_unique<Kit>();
        kit->strings = std::make_unique<StringTable>(StringTable::LoadDefault());
        kit->screens = std::make_unique<ScreenLoader>(*kit->strings);
        kits.push_back(std::move(kit));
    }
    return *kits.back();
}

} // namespace

// The reference stays valid after the lock is released because kits are never removed. A caller
// that keeps it across a reload goes on reading the older table.
const StringTable& Strings() {
    const std::lock_guard<std::mutex> hold(KitLock());
    return *Current().strings;
}

const ScreenLoader& Screens() {
    const std::lock_guard<std::mutex> hold(KitLock());
    return *Current().screens;
}

std::shared_ptr<const ScreenPieces> Pieces(const std::string& screen) {
    const std::lock_guard<std::mutex> hold(KitLock());
    Kit& kit = Current();
    // Indexing inserts a null entry for a new name. If loading then throws, the entry stays null
    // and the next call tries again. The returned shared_ptr is copied while the lock is still
    // held.
    std::shared_ptr<const ScreenPieces>& pieces = kit.pieces[screen];
    if (!pieces) pieces = kit.screens->Pieces(screen);
    return pieces;
}

void ReloadKit(const std::filesystem::path& assets) {
    // Loading and checking work on a local kit without the lock, so readers are not held up by
    // file access. An exception destroys this kit and leaves the list untouched. If this runs
    // before any other use, the default files are never loaded, as Current then finds a kit.
    auto kit = std::make_unique<Kit>();
    kit->strings = std::make_unique<StringTable>(StringTable::LoadDirectory(assets / "strings"));
    kit->screens = std::make_unique<ScreenLoader>(*kit->strings, assets / "ui", assets / "icons");
    for (const std::string& name : kit->screens->ScreenNames())
        kit->screens->Check(name);
    const std::lock_guard<std::mutex> hold(KitLock());
    Kits().push_back(std::move(kit));
}

eng::GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                      eng::Vec2 offset) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>()->Place(anchor, size, offset);
    return go;
}

eng::GameObject* Fill(eng::GameObject* parent, const std::string& name, float margin) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->AddComponent<eng::RectTransform>()->Stretch(margin, margin, margin, margin);
    return go;
}

eng::Image* Rect(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                 eng::Vec2 offset, eng::Color color, float radius) {
    eng::Image* img = Node(parent, name, anchor, size, offset)->AddComponent<eng::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

eng::Image* Background(eng::GameObject* parent, eng::Color top) {
    eng::Image* img = Fill(parent, "Background")->AddComponent<eng::Image>("ui/gradient-v");
    img->color = top;
    img->raycastTarget = false;
    return img;
}

eng::Image* Shade(eng::GameObject* parent, const std::string& name) {
    eng::Image* img = Fill(parent, name)->AddComponent<eng::Image>();
    img->color = Palette::kShade;
    return img;
}

// The given size is that of the edge; a 600 x 400 card has a 592 x 392 face. The radii differ by
// the same 4 units as the inset, which keeps the rim even around the corners. The face is
// returned, so children are placed relative to it, and moving or hiding the whole card means going
// to its parent.
eng::GameObject* Card(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                      eng::Vec2 offset) {
    // The edge is the card itself, one size larger; the face sits inside it.
    eng::Image* edge = Rect(parent, name, anchor, size, offset, Palette::kCardEdge, 44.0f);
    eng::Image* face = Fill(edge->gameObject(), "Face", 4.0f)->AddComponent<eng::Image>();
    face->color = Palette::kCard;
    face->cornerRadius = 40.0f;
    return face->gameObject();
}

eng::Image* Icon(eng::GameObject* parent, const std::string& name, const std::string& sprite,
                 eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 offset, eng::Color tint) {
    eng::Image* img = Node(parent, name, anchor, size, offset)->AddComponent<eng::Image>(sprite);
    img->color = tint;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

namespace {
// Leaves the text itself to the caller. Taps are turned off so that a caption lying on a button
// does not take the press from it.
eng::Text* StyledText(eng::GameObject* go, const TextStyle& style) {
    eng::Text* t = go->AddComponent<eng::Text>();
    t->fontSize = style.fontSize;
    t->color = style.color;
    t->alignment = style.alignment;
    t->bold = style.bold;
    t->wrap = style.wrap;
    t->outline = style.outline;
    t->raycastTarget = false;
    return t;
}
} // namespace

eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, eng::Vec2 anchor,
                 eng::Vec2 size, eng::Vec2 offset, const TextStyle& style) {
    eng::Text* t = StyledText(Node(parent, name, anchor, size, offset), style);
    t->text = text;
    return t;
}

// Attaches the captions through the loader's helper, then fetches the component back from the
// object to return it.
Localization* Localize(eng::Text* text, const std::string& key) {
    ScreenLoader::Localize(text, Strings(), key);
    return text->gameObject()->GetComponent<Localization>();
}

Localization* Localize(eng::Text* text, const std::array<std::string, 4>& texts) {
    auto* loc = text->gameObject()->AddComponent<Localization>();
    loc->text = text;
    loc->localization = texts;
    return loc;
}

eng::Text* Caption(eng::GameObject* parent, const std::string& name, const std::string& key, eng::Vec2 anchor,
                   eng::Vec2 size, eng::Vec2 offset, const TextStyle& style) {
    eng::Text* t = StyledText(Node(parent, name, anchor, size, offset), style);
    Localize(t, key);
    return t;
}

ButtonParts MakeButton(eng::GameObject* parent, const std::string& name, const std::string& captionKey,
                       const std::string& icon, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 offset,
                       ButtonStyle style) {
    eng::Color face = Palette::kGold, shadow = Palette::kGoldDark, ink = Palette::kTextDark;
    if (style == ButtonStyle::Secondary) {
        face = Palette::kTeal;
        shadow = Palette::kTealDark;
        ink = Palette::kText;
    } else if (style == ButtonStyle::Quiet) {
        face = Palette::kGrey;
        shadow = Palette::kGreyDark;
        ink = Palette::kText;
    }
    // Half the height gives fully round ends up to a height of 72; beyond that the corners stay at
    // 36.
    const float radius = std::min(size.y * 0.5f, 36.0f);

    ButtonParts parts;
    // The root is the pressable area; its shadow and face are drawn inside it.
    parts.root = Node(parent, name, anchor, {size.x, size.y + 10.0f}, offset);
    // The root is 10 units taller than the face. At height 120 the face covers 0 to 120 from the
    // top and the shadow, anchored to the bottom, 10 to 130, so a 10-unit strip shows below.
    eng::Image* under = Rect(parts.root, "Shadow", {0.5f, 1.0f}, size, {}, shadow, radius);
    under->raycastTarget = false;
    parts.face = Rect(parts.root, "Face", {0.5f, 0.0f}, size, {}, face, radius);
    parts.button = parts.root->AddComponent<eng::Button>();
    parts.button->targetGraphic = parts.face;

    const float iconSize = std::min(size.y * 0.52f, 84.0f);
    const bool hasCaption = !captionKey.empty();
    if (!icon.empty()) {
        // Beside a caption the icon hangs from the face's left middle, and as its pivot is the
        // same point, the shift is the gap to its left edge: 36 units at height 120.
        const eng::Vec2 at = hasCaption ? eng::Vec2{0.0f, 0.5f} : eng::Vec2{0.5f, 0.5f};
        const eng::Vec2 shift = hasCaption ? eng::Vec2{size.y * 0.3f, 0.0f} : eng::Vec2{};
        parts.icon = Icon(parts.face->gameObject(), "Icon", icon, at, {iconSize, iconSize}, shift, ink);
    }
    if (hasCaption) {
        // The caption is centred in the room right of the icon.
        const float left = icon.empty() ? 24.0f : size.y * 0.3f + iconSize + 10.0f;
        // At height 120 with an icon, left is 36 + 62.4 + 10 = 108.4. Without an icon both sides
        // are 24, which centres the caption on the face.
        const float right = 24.0f;
        // The size is cut to a whole number and reaches its cap of 52 at height 130; height 120
        // gives 48. Wrapping is off to keep the caption on one line.
        TextStyle ts{static_cast<int>(std::min(size.y * 0.4f, 52.0f)),
                     ink,
                     eng::TextAnchor::MiddleCenter,
                     true,
                     false,
                     false};
        eng::GameObject* holder = eng::GameObject::Create("Caption", parts.face->gameObject());
        holder->AddComponent<eng::RectTransform>()->Stretch(left, 0.0f, right, 0.0f);
        parts.caption = StyledText(holder, ts);
        Localize(parts.caption, captionKey);
    }
    return parts;
}

BarParts MakeBar(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 size,
                 eng::Vec2 offset, eng::Color fill) {
    BarParts parts;
    eng::Image* track = Rect(parent, name, anchor, size, offset, Palette::kInset, size.y * 0.5f);
    track->raycastTarget = false;
    parts.root = track->gameObject();
    parts.fill = Fill(parts.root, "Fill", 4.0f)->AddComponent<eng::Image>("ui/gradient-v");
    parts.fill->color = fill;
    // A filled image shows its value through fillAmount, so the rectangle keeps its size. No
    // amount is set here; the caller supplies it.
    parts.fill->type = eng::ImageType::Filled;
    parts.fill->fillMethod = eng::FillMethod::Horizontal;
    parts.fill->raycastTarget = false;
    parts.label =
        StyledText(Fill(parts.root, "Label"), TextStyle{static_cast<int>(size.y * 0.6f), Palette::kText,
                                                        eng::TextAnchor::MiddleCenter, true, false, true});
    return parts;
}

// The group returned sits on the panel, not on the canvas, and its alpha is left for the caller to
// drive. Canvases with a sorting order above 1000 would cover it.
eng::CanvasGroup* FadePanel(const std::string& name) {
    eng::GameObject* canvas = CreateCanvas(name, 1000);
    eng::GameObject* panel = Fill(canvas, "Panel");
    panel->AddComponent<eng::Image>()->color = eng::Color::Black();
    return panel->AddComponent<eng::CanvasGroup>();
}

eng::GridLayoutGroup* VerticalScrollGrid(eng::GameObject* view, eng::GameObject* content, eng::Vec2 cell,
                                         eng::Vec2 spacing, eng::RectOffset padding, int columns) {
    view->AddComponent<eng::RectMask2D>();
    // The content must already carry a RectTransform, since it is used at once without a check.
    auto* crt = content->GetComponent<eng::RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 0};
    crt->pivot = {0.5f, 0};
    // With anchors at both side edges, a zero width delta means exactly the parent's width. The
    // height is kept here, and fitHeight below lets the grid fit it to the rows.
    crt->sizeDelta = {0, crt->sizeDelta.y};
    crt->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponentWith<eng::GridLayoutGroup>([&](eng::GridLayoutGroup& g) {
        g.cellSize = cell;
        g.spacing = spacing;
        g.padding = padding;
        g.constraint = eng::GridConstraint::FixedColumnCount;
        g.constraintCount = columns;
        g.fitHeight = true;
        g.childAlignment = eng::TextAnchor::UpperCenter;
    });
    view->AddComponentWith<eng::ScrollRect>([&](eng::ScrollRect& sr) {
        sr.content = crt;
        sr.horizontal = false;
    });
    return grid;
}

} // namespace UiKit
