/*
 * Turns press, move and release points into handler calls on UI objects, keeping one gesture per
 * thread between calls. PointerDown raycasts, picks the press and drag owners and stores them in
 * the shared State; PointerMove starts and feeds the drag; PointerUp delivers release, click, drop
 * and drag end, then clears the State. FindHandler chooses the object that receives an event, and
 * Execute calls the matching components on it. MakeData copies the State into an event, so fields
 * must be set before it runs.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

float EventSystem::dragThreshold = 10.0f;

namespace {

struct State {
    const Engine* engine = nullptr;
    bool down = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 position;
    Vec2 pressPosition;
    Ref<GameObject> press;
    Ref<GameObject> rawPress;
    Ref<GameObject> drag;
    Ref<GameObject> pressRaycast;
};

State& S() {
    thread_local State s;
    // A new engine means a new world: forget the old gesture.
    if (s.engine != Engine::Current()) {
        s = State{};
        s.engine = Engine::Current();
    }
    return s;
}

// An object whose matching components are all disabled counts as having no handler, so FindHandler
// goes on to its parent.
template <class I> bool HasHandler(const GameObject* g) {
    const ComponentKind::Mask kind = ComponentKind::Of<I>();
    const std::size_t n = g->componentCount();
    for (std::size_t i = 0; i < n; ++i) {
        const Component* c = g->GetComponentAt(i);
        if ((c->kinds() & kind) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an active handler of kind I.
template <class I> GameObject* FindHandler(GameObject* g) {
    for (; g; g = g->parent())
        if (g->activeInHierarchy() && HasHandler<I>(g)) return g;
    return nullptr;
}

template <class I, class Call> bool Execute(GameObject* g, Call call) {
    if (!g || !g->activeInHierarchy()) return false;
    const ComponentKind::Mask kind = ComponentKind::Of<I>();
    bool any = false;
    // Index loop: a handler may add components to the object.
    for (std::size_t i = 0; i < g->componentCount(); ++i) {
        Component* c = g->GetComponentAt(i);
        if (!(c->kinds() & kind) || !c->isActiveAndEnabled()) continue;
        // The handler interfaces do not derive from Component, so reaching one takes a
        // dynamic_cast across the object; the dereference relies on the kind bit being set only
        // for components that implement I.
        call(*dynamic_cast<I*>(c));
        any = true;
    }
    return any;
}

PointerEventData MakeData(const State& s, GameObject* current) {
    PointerEventData d;
    d.position = s.position;
    d.pressPosition = s.pressPosition;
    d.pointerPress = s.press.get();
    d.rawPointerPress = s.rawPress.get();
    d.pointerDrag = s.drag.get();
    d.pointerCurrentRaycast.gameObject = current;
    d.pointerPressRaycast.gameObject = s.pressRaycast.get();
    d.dragging = s.dragging;
    d.eligibleForClick = s.eligibleForClick;
    return d;
}

} // namespace

GameObject* EventSystem::PointerDown(Vec2 p) {
    State& s = S();
    if (s.down) PointerUp(s.position); // a lost release: finish the old gesture first
    s.down = true;
    s.dragging = false;
    s.eligibleForClick = true;
    s.position = p;
    s.pressPosition = p;
    GameObject* hit = UiSystem::Raycast(p);
    s.rawPress = hit;
    s.pressRaycast = hit;
    s.press = nullptr;
    s.drag = nullptr;

    // Built before press and drag are assigned, so OnPointerDown handlers see pointerPress and
    // pointerDrag as nullptr.
    PointerEventData d = MakeData(s, hit);
    GameObject* pressTarget = FindHandler<IPointerDownHandler>(hit);
    if (pressTarget)
        Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        pressTarget = FindHandler<IPointerClickHandler>(hit);
    s.press = pressTarget;

    GameObject* dragTarget = FindHandler<IDragHandler>(hit);
    // An IDragHandler anywhere up the chain wins over a nearer object that has only
    // IBeginDragHandler.
    if (!dragTarget) dragTarget = FindHandler<IBeginDragHandler>(hit);
    s.drag = dragTarget;
    if (dragTarget) {
        PointerEventData d2 = MakeData(s, hit);
        Execute<IInitializePotentialDragHandler>(
            dragTarget, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d2); });
    }
    return hit;
}

void EventSystem::PointerMove(Vec2 p) {
    State& s = S();
    const Vec2 delta = p - s.position;
    s.position = p;
    if (!s.down) return;
    GameObject* drag = s.drag.get();
    if (!drag) return;
    // Measured from the press point, not from the last move: after a press at (100, 100), a move
    // to (106, 108) is exactly 10 long and starts a drag at the default threshold, while (105,
    // 108), about 9.4, does not.
    if (!s.dragging && Length(p - s.pressPosition) < dragThreshold) return;
    GameObject* hit = UiSystem::Raycast(p);
    if (!s.dragging) {
        s.dragging = true;
        PointerEventData d = MakeData(s, hit);
        d.delta = delta;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken by another object ends the press: no click, the pressed control lets go.
        if (GameObject* press = s.press.get(); press && press != drag) {
            PointerEventData u = MakeData(s, hit);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(u); });
            s.press = nullptr;
        }
        // Also applies when the pressed object itself takes the drag: it stays the press and still
        // gets OnPointerUp at release, but no click.
        s.eligibleForClick = false;
    }
    PointerEventData d = MakeData(s, hit);
    d.delta = delta;
    // The drag owner is read again because OnBeginDrag may have destroyed it or reset the gesture;
    // Execute ignores nullptr.
    Execute<IDragHandler>(s.drag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vec2 p) {
    State& s = S();
    if (!s.down) return;
    const Vec2 delta = p - s.position;
    s.position = p;
    GameObject* hit = UiSystem::Raycast(p);

    PointerEventData d = MakeData(s, hit);
    d.delta = delta;
    GameObject* press = s.press.get();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after OnPointerUp ran, so a release handler that deactivates the object also
    // cancels its click.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
    if (press && s.eligibleForClick && clickTarget == press)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (s.dragging) {
        if (GameObject* drop = FindHandler<IDropHandler>(hit))
            Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(d); });
        Execute<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    Reset();
    // Reset clears the position too; put it back so PointerPosition reports the release point.
    s.position = p;
}

void EventSystem::Reset() {
    State& s = S();
    // The engine pointer must survive the wipe: if it were null while an engine is current, the
    // next S() call would wipe again and lose the position PointerUp restores.
    const Engine* e = s.engine;
    s = State{};
    s.engine = e;
}

bool EventSystem::IsPointerDown() {
    return S().down;
}
Vec2 EventSystem::PointerPosition() {
    return S().position;
}
GameObject* EventSystem::CurrentPress() {
    return S().press.get();
}
GameObject* EventSystem::CurrentDrag() {
    return S().drag.get();
}

} // namespace eng
