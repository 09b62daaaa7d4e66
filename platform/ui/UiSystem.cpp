#include "platform/ui/UiSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool IsRootCanvas(const GameObject* g, const Canvas* c) {
    if (!c || !c->enabled()) return false;
    for (const GameObject* p = g->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// What one object carries that the walk cares about, found in one pass over its components.
struct NodeParts {
    const RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    const Selectable* selectable = nullptr;
    bool clips = false;
    bool anyGraphic = false;
    bool raycastGraphic = false;
    bool handler = false;
};

NodeParts Scan(const GameObject* g) {
    NodeParts n;
    const std::size_t count = g->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = g->GetComponentAt(i);
        if (!n.rt)
            if (auto* rt = dynamic_cast<const RectTransform*>(c)) {
                n.rt = rt;
                continue;
            }
        if (auto* gr = dynamic_cast<const Graphic*>(c)) {
            if (gr->enabled()) {
                n.anyGraphic = true;
                n.raycastGraphic = n.raycastGraphic || gr->raycastTarget;
            }
            continue;
        }
        if (!c->enabled()) continue;
        if (!n.group)
            if (auto* cg = dynamic_cast<const CanvasGroup*>(c)) n.group = cg;
        if (!n.selectable)
            if (auto* s = dynamic_cast<const Selectable*>(c)) n.selectable = s;
        if (dynamic_cast<const RectMask2D*>(c) || dynamic_cast<const ScrollRect*>(c)) n.clips = true;
        if (!n.handler)
            n.handler = dynamic_cast<const IPointerDownHandler*>(c) ||
                        dynamic_cast<const IPointerUpHandler*>(c) ||
                        dynamic_cast<const IPointerClickHandler*>(c) ||
                        dynamic_cast<const IDragHandler*>(c) || dynamic_cast<const IBeginDragHandler*>(c) ||
                        dynamic_cast<const IEndDragHandler*>(c) || dynamic_cast<const IDropHandler*>(c);
    }
    return n;
}

struct Ctx {
    UiFrame frame;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
    // A control whose tint target is a descendant passes its tint down.
    const Graphic* tintTarget = nullptr;
    Color tint = Color::White();
    WidgetState state = WidgetState::None;
};

// Scratch storage reused from frame to frame, so a steady UI allocates nothing.
struct Scratch {
    std::vector<std::pair<const Canvas*, const GameObject*>> roots;
    std::vector<GridLayoutGroup*> grids;
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

// Fills scratch().roots with the active root canvases in drawing order (and the grids when asked).
void CollectRoots(bool grids) {
    Scratch& s = scratch();
    s.roots.clear();
    s.grids.clear();
    Engine* e = Engine::Current();
    if (!e) return;
    for (const auto& up : e->objects()) {
        const GameObject* g = up.get();
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        const std::size_t count = g->componentCount();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = g->GetComponentAt(i);
            if (!c->enabled()) continue;
            if (auto* cv = dynamic_cast<const Canvas*>(c)) {
                if (IsRootCanvas(g, cv)) s.roots.emplace_back(cv, g);
            } else if (grids) {
                if (auto* gl = dynamic_cast<GridLayoutGroup*>(c)) s.grids.push_back(gl);
            }
        }
    }
    std::stable_sort(s.roots.begin(), s.roots.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
}

template <class Visitor> void Walk(const GameObject* g, const Ctx& parent, bool isRoot, Visitor& v) {
    if (!g->activeSelf() || g->destroyPending()) return;
    const NodeParts parts = Scan(g);
    Ctx ctx = parent;
    if (isRoot)
        ctx.frame = {UiXform{}, Canvas::Rect()};
    else
        ctx.frame = UiSystem::ChildFrame(parent.frame, g, parts.rt);
    if (parts.group) {
        const CanvasGroup& cg = *parts.group;
        float a = std::clamp(cg.alpha, 0.0f, 1.0f);
        if (cg.ignoreParentGroups) {
            ctx.alpha = a;
            ctx.blocks = cg.blocksRaycasts;
        } else {
            ctx.alpha *= a;
            ctx.blocks = ctx.blocks && cg.blocksRaycasts;
        }
    }
    const UiRect world = ctx.frame.World();
    v.Node(g, parts, ctx, world);
    if (parts.clips) {
        UiRect c = ctx.clipped ? UiRect::Intersect(ctx.clip, world) : world;
        ctx.clip = c;
        ctx.clipped = true;
        v.PushClip(c);
    }
    for (const GameObject* child : g->children())
        Walk(child, ctx, false, v);
    if (parts.clips) v.PopClip();
}

template <class Visitor> void WalkAll(Visitor& v) {
    Scratch& s = scratch();
    for (const auto& [cv, g] : s.roots)
        Walk(g, Ctx{}, true, v);
}

struct DrawVisitor {
    DrawList& out;

    void Node(const GameObject* g, const NodeParts& parts, Ctx& ctx, const UiRect& world) {
        const Graphic* target = nullptr;
        Color stateTint = Color::White();
        WidgetState state = WidgetState::None;
        if (parts.selectable) {
            target = parts.selectable->TintTarget();
            state = parts.selectable->CurrentState();
            // The state once: it walks the canvas groups above the control.
            stateTint = parts.selectable->tintByState ? parts.selectable->TintFor(state) : Color::White();
        }
        if (parts.anyGraphic) {
            const std::size_t count = g->componentCount();
            for (std::size_t i = 0; i < count; ++i) {
                auto* gr = dynamic_cast<const Graphic*>(g->GetComponentAt(i));
                if (!gr || !gr->enabled()) continue;
                Color tint = Color::White();
                WidgetState st = WidgetState::None;
                if (gr == target) {
                    tint = stateTint;
                    st = state;
                } else if (gr == ctx.tintTarget) {
                    tint = ctx.tint;
                    st = ctx.state;
                } else if (parts.selectable) {
                    st = state;
                }
                Color col = gr->color * tint;
                col.a *= ctx.alpha;
                if (col.a <= 0.0f) continue; // invisible: nothing to draw
                if (auto* img = dynamic_cast<const Image*>(gr)) {
                    DrawCommand& c = img->sprite.empty() && img->type == ImageType::Simple
                                         ? out.FillRect(world, col, img->cornerRadius)
                                         : out.Image(img->sprite, world, col);
                    c.fillMethod = img->fillMethod;
                    c.fillOrigin = img->fillOrigin;
                    c.fillAmount = img->fillAmount;
                    c.filled = img->type == ImageType::Filled;
                    c.fillClockwise = img->fillClockwise;
                    c.preserveAspect = img->preserveAspect;
                    c.cornerRadius = img->cornerRadius;
                    c.state = st;
                    c.source = g;
                } else if (auto* tx = dynamic_cast<const Text*>(gr)) {
                    if (tx->text.empty()) continue;
                    int size = static_cast<int>(std::lround(tx->fontSize * std::fabs(ctx.frame.xf.scale.y)));
                    DrawCommand& c = out.Text(tx->text, world, size, col, tx->alignment);
                    c.wrap = tx->wrap;
                    c.bold = tx->bold;
                    c.richText = tx->richText;
                    c.outline = tx->outline;
                    c.outlineColor = tx->outlineColor;
                    c.outlineColor.a *= ctx.alpha;
                    c.state = st;
                    c.source = g;
                }
            }
        }
        if (target && target->gameObject() != g) {
            ctx.tintTarget = target;
            ctx.tint = stateTint;
            ctx.state = state;
        }
    }
    void PushClip(const UiRect& r) { out.PushClip(r); }
    void PopClip() { out.PopClip(); }
};

struct HitVisitor {
    Vec2 p;
    std::vector<GameObject*>* all = nullptr;
    GameObject* top = nullptr;

    void Node(const GameObject* g, const NodeParts& parts, Ctx& ctx, const UiRect& world) {
        if (!ctx.blocks) return;
        if (ctx.clipped && !ctx.clip.Contains(p)) return;
        if (!world.Contains(p)) return;
        bool target = parts.anyGraphic ? parts.raycastGraphic : parts.handler;
        if (!target) return;
        top = const_cast<GameObject*>(g);
        if (all) all->push_back(top);
    }
    void PushClip(const UiRect&) {}
    void PopClip() {}
};

} // namespace

UiFrame UiSystem::ChildFrame(const UiFrame& parent, const GameObject* child, const RectTransform* rt) {
    const Transform& t = child->transform;
    UiRect r;
    Vec2 pivotPos;
    if (rt) {
        r = RectTransform::LocalRect(parent.rect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta,
                                     {t.localPosition.x, t.localPosition.y});
        pivotPos = {r.x + rt->pivot.x * r.w, r.y + rt->pivot.y * r.h};
    } else {
        r = {parent.rect.x + t.localPosition.x, parent.rect.y + t.localPosition.y, parent.rect.w,
             parent.rect.h};
        pivotPos = r.center();
    }
    return {parent.xf.ScaledAbout(pivotPos, {t.localScale.x, t.localScale.y}), r};
}

UiFrame UiSystem::Frame(const GameObject* obj) {
    if (!obj) return {UiXform{}, Canvas::Rect()};
    // The chain from the topmost canvas (or the root object) down to obj.
    const GameObject* top = nullptr;
    const GameObject* root = obj;
    for (const GameObject* p = obj; p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) top = p;
        root = p;
    }
    if (!top) top = root;
    UiFrame f{UiXform{}, Canvas::Rect()};
    if (obj == top) return f;
    // Walk down: gather the path first (depth is small).
    const GameObject* path[64];
    int n = 0;
    for (const GameObject* p = obj; p && p != top && n < 64; p = p->parent())
        path[n++] = p;
    for (int i = n - 1; i >= 0; --i)
        f = ChildFrame(f, path[i], path[i]->GetComponent<RectTransform>());
    return f;
}

UiRect UiSystem::WorldRect(const GameObject* obj) {
    return Frame(obj).World();
}

void UiSystem::UpdateLayouts() {
    CollectRoots(true);
    for (GridLayoutGroup* gl : scratch().grids)
        gl->CalculateLayout();
}

void UiSystem::BuildDrawList(DrawList& out) {
    out.Clear();
    UpdateLayouts();
    DrawVisitor v{out};
    WalkAll(v);
}

GameObject* UiSystem::Raycast(Vec2 canvasPoint) {
    CollectRoots(false);
    HitVisitor v{canvasPoint};
    WalkAll(v);
    return v.top;
}

void UiSystem::RaycastAll(Vec2 canvasPoint, std::vector<GameObject*>& out) {
    out.clear();
    CollectRoots(false);
    HitVisitor v{canvasPoint, &out};
    WalkAll(v);
}

} // namespace eng
