#include "platform/ui/UiSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/ParticleSystem.hpp"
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

// The bits of the component kinds the walks look for, registered once.
struct UiKinds {
    ComponentKind::Mask rect = ComponentKind::Of<RectTransform>();
    ComponentKind::Mask graphic = ComponentKind::Of<Graphic>();
    ComponentKind::Mask image = ComponentKind::Of<Image>();
    ComponentKind::Mask text = ComponentKind::Of<Text>();
    ComponentKind::Mask canvas = ComponentKind::Of<Canvas>();
    ComponentKind::Mask group = ComponentKind::Of<CanvasGroup>();
    ComponentKind::Mask selectable = ComponentKind::Of<Selectable>();
    ComponentKind::Mask grid = ComponentKind::Of<GridLayoutGroup>();
    ComponentKind::Mask clip = ComponentKind::Of<RectMask2D>() | ComponentKind::Of<ScrollRect>();
    ComponentKind::Mask particles = ComponentKind::Of<ParticleSystem>();
    ComponentKind::Mask handler = ComponentKind::Of<IPointerDownHandler>() |
                                  ComponentKind::Of<IPointerUpHandler>() |
                                  ComponentKind::Of<IPointerClickHandler>() |
                                  ComponentKind::Of<IDragHandler>() | ComponentKind::Of<IBeginDragHandler>() |
                                  ComponentKind::Of<IEndDragHandler>() | ComponentKind::Of<IDropHandler>();
};
const UiKinds& K() {
    static const UiKinds k;
    return k;
}

bool HasCanvas(const GameObject* g) {
    const std::size_t count = g->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component* c = g->GetComponentAt(i);
        if ((c->kinds() & K().canvas) && !c->destroyPending()) return true;
    }
    return false;
}

bool IsRootCanvas(const GameObject* g) {
    for (const GameObject* p = g->parent(); p; p = p->parent())
        if (HasCanvas(p)) return false;
    return true;
}

// What one object carries that the walk cares about, found in one pass over its components.
struct NodeParts {
    const RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    const Selectable* selectable = nullptr;
    const ParticleSystem* particles = nullptr;
    bool clips = false;
    bool anyGraphic = false;
};

// The drawing's view of one object.
NodeParts Scan(const GameObject* g) {
    const UiKinds& k = K();
    NodeParts n;
    const std::size_t count = g->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component* c = g->GetComponentAt(i);
        const ComponentKind::Mask m = c->kinds();
        if (!m) continue;
        if (m & k.rect) {
            if (!n.rt) n.rt = static_cast<const RectTransform*>(c);
            continue;
        }
        if (m & k.graphic) {
            n.anyGraphic = n.anyGraphic || c->enabled();
            continue;
        }
        if (!c->enabled()) continue;
        if (!n.group && (m & k.group)) n.group = static_cast<const CanvasGroup*>(c);
        if (!n.selectable && (m & k.selectable)) n.selectable = static_cast<const Selectable*>(c);
        if (m & k.clip) n.clips = true;
        if (!n.particles && (m & k.particles)) n.particles = static_cast<const ParticleSystem*>(c);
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

// The active root canvases of the current engine in creation order (and the grids when asked).
void CollectRoots(std::vector<std::pair<const Canvas*, const GameObject*>>& roots,
                  std::vector<GridLayoutGroup*>* grids) {
    const UiKinds& k = K();
    roots.clear();
    if (grids) grids->clear();
    Engine* e = Engine::Current();
    if (!e) return;
    const ComponentKind::Mask wanted = k.canvas | (grids ? k.grid : 0);
    for (const auto& up : e->objects()) {
        const GameObject* g = up.get();
        if (!g->activeInHierarchy() || g->destroyPending()) continue;
        const std::size_t count = g->componentCount();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = g->GetComponentAt(i);
            const ComponentKind::Mask m = c->kinds();
            if (!(m & wanted) || !c->enabled()) continue;
            if (m & k.canvas) {
                if (IsRootCanvas(g)) roots.emplace_back(static_cast<const Canvas*>(c), g);
            } else {
                grids->push_back(static_cast<GridLayoutGroup*>(c));
            }
        }
    }
}

// Drawing order: by sortingOrder, ties in creation order. Read live: the order is a plain field.
template <class Roots> void SortRoots(Roots& roots) {
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder < b.first->sortingOrder;
    });
}

// Scratch storage reused from frame to frame, so a steady UI allocates nothing. Per thread: engines on
// different threads walk their own worlds.
struct Scratch {
    std::vector<std::pair<const Canvas*, const GameObject*>> roots;
    std::vector<GridLayoutGroup*> grids;
};
Scratch& scratch() {
    thread_local Scratch s;
    return s;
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
    CollectRoots(s.roots, nullptr);
    SortRoots(s.roots);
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
            const UiKinds& k = K();
            for (std::size_t i = 0; i < count; ++i) {
                const Component* comp = g->GetComponentAt(i);
                const ComponentKind::Mask m = comp->kinds();
                if (!(m & k.graphic) || !comp->enabled()) continue;
                auto* gr = static_cast<const Graphic*>(comp);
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
                if (m & k.image) {
                    auto* img = static_cast<const Image*>(gr);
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
                } else if (m & k.text) {
                    auto* tx = static_cast<const Text*>(gr);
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
        if (parts.particles) Particles(*parts.particles, ctx, world);
        if (target && target->gameObject() != g) {
            ctx.tintTarget = target;
            ctx.tint = stateTint;
            ctx.state = state;
        }
    }
    void PushClip(const UiRect& r) { out.PushClip(r); }
    void PopClip() { out.PopClip(); }

    // One command per live particle, around the centre of the object's rectangle; a dead one draws
    // nothing, so an idle system leaves the frame as it was.
    void Particles(const ParticleSystem& ps, const Ctx& ctx, const UiRect& world) {
        if (ps.particleCount() == 0 || !ps.enabled()) return;
        const Vec2 centre{world.x + world.w * 0.5f, world.y + world.h * 0.5f};
        const float sx = std::fabs(ctx.frame.xf.scale.x), sy = std::fabs(ctx.frame.xf.scale.y);
        const std::string& sprite = ps.emitter.sprite;
        for (const Particle& p : ps.particles()) {
            const ParticleColor pc = ps.ColorOf(p);
            const float a = pc.a * ctx.alpha;
            if (a <= 0.0f) continue;
            const float size = ps.SizeOf(p);
            if (size <= 0.0f) continue;
            const float w = size * sx, h = size * sy;
            const float x = centre.x + p.position.x * ctx.frame.xf.scale.x;
            const float y = centre.y + p.position.y * ctx.frame.xf.scale.y;
            DrawCommand& c =
                out.Particle(sprite, {x - w * 0.5f, y - h * 0.5f, w, h}, Color{pc.r, pc.g, pc.b, a});
            c.source = ps.gameObject();
        }
    }
};

// The hit test's view of the UI trees: only the objects that can take the pointer and the objects above
// them (for their rectangles, groups and clips), in drawing order. Built again when the hierarchy changes
// or a graphic's raycastTarget flips; rectangles, blocksRaycasts and sortingOrder are read live at each
// test.
struct HitNode {
    const GameObject* g = nullptr;
    const RectTransform* rt = nullptr;
    const CanvasGroup* group = nullptr;
    int parent = -1;     // index of the parent's node; -1 for a root canvas
    std::size_t end = 0; // one past the last node of this subtree
    bool clips = false;
    bool target = false;
};

struct HitRoot {
    const Canvas* canvas;
    std::size_t first;
    std::size_t end;
};

struct HitCache {
    std::uint64_t engineId = 0;
    std::uint64_t version = ~0ull;
    std::vector<HitNode> nodes;
    std::vector<HitRoot> roots;
    // Every enabled graphic in the trees with its raycastTarget when the cache was built: a plain field
    // the game may set at any time, so each test checks it (far cheaper than walking every object).
    std::vector<std::pair<const Graphic*, bool>> watched;
    // Per test, parallel to nodes.
    std::vector<Ctx> ctx;
    std::vector<std::pair<const Canvas*, const HitRoot*>> order;
    std::vector<std::pair<const Canvas*, const GameObject*>> rootScratch;

    bool WatchedUnchanged() const {
        for (const auto& [graphic, was] : watched)
            if (graphic->raycastTarget != was) return false;
        return true;
    }
};

HitCache& hitCache() {
    thread_local HitCache c;
    return c;
}

// Adds g's subtree in walk order; returns false (adding nothing) when nothing in it can be hit.
bool AddHitSubtree(HitCache& c, const GameObject* g, int parent) {
    if (!g->activeSelf() || g->destroyPending()) return false;
    const UiKinds& k = K();
    const std::size_t index = c.nodes.size();
    HitNode n;
    n.g = g;
    n.parent = parent;
    bool anyGraphic = false, raycastGraphic = false, handler = false;
    const std::size_t count = g->componentCount();
    for (std::size_t i = 0; i < count; ++i) {
        const Component* comp = g->GetComponentAt(i);
        const ComponentKind::Mask m = comp->kinds();
        if (!m) continue;
        if (m & k.rect) {
            if (!n.rt) n.rt = static_cast<const RectTransform*>(comp);
            continue;
        }
        if (m & k.graphic) {
            if (comp->enabled()) {
                const auto* gr = static_cast<const Graphic*>(comp);
                anyGraphic = true;
                raycastGraphic = raycastGraphic || gr->raycastTarget;
                c.watched.emplace_back(gr, gr->raycastTarget);
            }
            continue;
        }
        if (!comp->enabled()) continue;
        if (!n.group && (m & k.group)) n.group = static_cast<const CanvasGroup*>(comp);
        if (m & k.clip) n.clips = true;
        if (m & k.handler) handler = true;
    }
    // Graphics decide when there are any; an object without one is an invisible tap area.
    n.target = anyGraphic ? raycastGraphic : handler;
    c.nodes.push_back(n);
    bool any = n.target;
    for (const GameObject* child : g->children())
        any = AddHitSubtree(c, child, static_cast<int>(index)) || any;
    if (!any) {
        c.nodes.resize(index);
        return false;
    }
    c.nodes[index].end = c.nodes.size();
    return true;
}

HitCache& CurrentHitCache() {
    HitCache& c = hitCache();
    Engine* e = Engine::Current();
    const std::uint64_t id = e ? e->id() : 0;
    const std::uint64_t version = e ? e->hierarchyVersion() : 0;
    if (c.engineId == id && c.version == version && c.WatchedUnchanged()) return c;
    c.engineId = id;
    c.version = version;
    c.nodes.clear();
    c.roots.clear();
    c.watched.clear();
    CollectRoots(c.rootScratch, nullptr);
    for (const auto& [cv, g] : c.rootScratch) {
        const std::size_t first = c.nodes.size();
        if (AddHitSubtree(c, g, -1)) c.roots.push_back({cv, first, c.nodes.size()});
    }
    c.ctx.resize(c.nodes.size());
    return c;
}

// Calls hit(object) for every hit target under p, in drawing order (the topmost last).
template <class OnHit> void HitTest(Vec2 p, OnHit&& hit) {
    HitCache& c = CurrentHitCache();
    c.order.clear();
    for (const HitRoot& r : c.roots)
        c.order.emplace_back(r.canvas, &r);
    SortRoots(c.order);
    for (const auto& [cv, root] : c.order) {
        for (std::size_t i = root->first; i < root->end;) {
            const HitNode& n = c.nodes[i];
            Ctx& ctx = c.ctx[i];
            if (n.parent < 0) {
                ctx = Ctx{};
                ctx.frame = {UiXform{}, Canvas::Rect()};
            } else {
                const Ctx& up = c.ctx[static_cast<std::size_t>(n.parent)];
                ctx.frame = UiSystem::ChildFrame(up.frame, n.g, n.rt);
                ctx.blocks = up.blocks;
                ctx.clipped = up.clipped;
                ctx.clip = up.clip;
            }
            if (n.group) {
                const bool blocks = n.group->blocksRaycasts;
                ctx.blocks = n.group->ignoreParentGroups ? blocks : ctx.blocks && blocks;
            }
            // Nothing below a clip that leaves the point out can be hit. (A group that lets the pointer
            // through does not end the subtree: a group below may ignore it.)
            if (ctx.clipped && !ctx.clip.Contains(p)) {
                i = n.end;
                continue;
            }
            const UiRect world = ctx.frame.World();
            if (n.target && ctx.blocks && world.Contains(p)) hit(const_cast<GameObject*>(n.g));
            if (n.clips) {
                ctx.clip = ctx.clipped ? UiRect::Intersect(ctx.clip, world) : world;
                ctx.clipped = true;
            }
            ++i;
        }
    }
}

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
        if (HasCanvas(p)) top = p;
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
    Scratch& s = scratch();
    CollectRoots(s.roots, &s.grids);
    for (GridLayoutGroup* gl : s.grids)
        gl->CalculateLayout();
}

void UiSystem::BuildDrawList(DrawList& out) {
    out.Clear();
    UpdateLayouts();
    DrawVisitor v{out};
    WalkAll(v);
}

GameObject* UiSystem::Raycast(Vec2 canvasPoint) {
    GameObject* top = nullptr;
    HitTest(canvasPoint, [&](GameObject* g) { top = g; });
    return top;
}

void UiSystem::RaycastAll(Vec2 canvasPoint, std::vector<GameObject*>& out) {
    out.clear();
    HitTest(canvasPoint, [&](GameObject* g) { out.push_back(g); });
}

} // namespace eng
