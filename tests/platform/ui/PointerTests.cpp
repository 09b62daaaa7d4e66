/*
 * Follows a touch from the screen to its handler: TestInput supplies presses, moves and releases,
 * the hit test picks the topmost object, and the event calls go to that object or climb to an
 * ancestor that handles them. Buttons with counters show who got a click, while Probe logs the
 * exact order of the calls. The last two tests call UiSystem::Raycast directly, because it keeps
 * results between calls: these must follow each change to the tree and stay separate for each
 * thread.
 */
#include "UiTestSupport.hpp"

#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/RectMask2D.hpp"

#include <functional>
#include <thread>

using namespace eng;

namespace {

// Records the pointer events an object receives, with the object under the pointer at each.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
  public:
    std::vector<std::string> log;
    // Name of the object under the pointer when the last drag ended, or "(nothing)" over empty
    // space.
    std::string endedOver;
    Vec2 lastDragPos;

    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& d) override {
        // Drag calls in a row are logged once, so the expected log does not depend on how many
        // moves a gesture is split into.
        if (log.empty() || log.back() != "drag") log.push_back("drag");
        lastDragPos = d.position;
    }
    void OnEndDrag(PointerEventData& d) override {
        log.push_back("end");
        GameObject* over = d.pointerCurrentRaycast.gameObject;
        endedOver = over ? over->name : "(nothing)";
    }
};

} // namespace

class Pointer : public UiTest {};

TEST_F(Pointer, ClickReachesTheTopmostWidgetOnly) {
    int below = 0, above = 0;
    ButtonBox("Below", canvas, 100, 100, 300, 300, &below);
    ButtonBox("Above", canvas, 200, 200, 300, 300, &above); // later sibling: drawn on top

    // TapAt returns the object that was hit. The boxes overlap from 200 to 400 on both axes, so
    // (300, 300) is inside both.
    EXPECT_EQ(TestInput::TapAt({300, 300})->name, "Above");
    EXPECT_EQ(TestInput::TapAt({150, 150})->name, "Below"); // only the lower one is there
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);

    // Canvases stack by sorting order, whatever their creation order.
    GameObject* top = GameObject::Create("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    canvas->GetComponent<Canvas>()->sortingOrder = 10;
    int overlay = 0;
    ButtonBox("Overlay", top, 0, 0, 1080, 1920, &overlay);
    TestInput::TapAt({300, 300});
    EXPECT_EQ(above, 2) << "sorting order 10 is above 5";
    // Now the newer canvas is on top, and its full-screen button takes the tap before Above can
    // see it.
    top->GetComponent<Canvas>()->sortingOrder = 20;
    TestInput::TapAt({300, 300});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(Pointer, ClickBubblesFromALabelToItsButtonAndNeedsReleaseOnTheSameButton) {
    int clicks = 0, other = 0;
    Button* b = ButtonBox("Buy", canvas, 0, 0, 400, 100, &clicks);
    GameObject* label = Box("Label", b->gameObject(), 0, 0, 400, 100);
    label->AddComponent<Text>("Buy");
    ButtonBox("Sell", canvas, 0, 500, 400, 100, &other);

    // The label is the object hit, and so the one returned, but the click is counted by the button
    // above it in the tree.
    EXPECT_EQ(TestInput::Tap(label), label);
    EXPECT_EQ(clicks, 1);

    // Pressed on one button, released on the other: neither clicks.
    TestInput::Press(label);
    // This point is inside Sell, which spans y 500 to 600, while the press was made on Buy.
    TestInput::ReleaseAt({200, 550});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(Pointer, NonInteractableButtonIgnoresTheClick) {
    int clicks = 0;
    Button* b = ButtonBox("Spell", canvas, 0, 0, 200, 200, &clicks);
    b->interactable = false;
    TestInput::Tap(b->gameObject());
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    // The same button must work again as soon as the switch is back, with no frame in between.
    TestInput::Tap(b->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, CanvasGroupSwitchesInputForItsSubtree) {
    int behind = 0, inFader = 0;
    // Created first and as large as the canvas, so a tap that gets past the fader is sure to land
    // here.
    ButtonBox("Behind", canvas, 0, 0, 1080, 1920, &behind);
    GameObject* fader = Box("Fader", canvas, 0, 0, 1080, 1920);
    auto* cg = fader->AddComponent<CanvasGroup>();
    Button* faderButton = ButtonBox("FaderButton", fader, 0, 0, 1080, 1920, &inFader);

    TestInput::TapAt({500, 500});
    EXPECT_EQ(inFader, 1);
    EXPECT_EQ(behind, 0);

    cg->blocksRaycasts = false; // the fade panel lets touches through
    // The switch takes the group's whole subtree out of the hit test, FaderButton included, and
    // not just the panel.
    EXPECT_EQ(TestInput::TapAt({500, 500})->name, "Behind");
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(inFader, 1);

    cg->blocksRaycasts = true;
    cg->interactable = false; // still blocks, but its buttons are off
    // FaderButton is still what the tap hits, and the tap is used up there: neither counter moves.
    EXPECT_EQ(TestInput::TapAt({500, 500})->name, "FaderButton");
    EXPECT_EQ(inFader, 1);
    EXPECT_EQ(behind, 1);
    // The button's own switch was never touched; its answer takes the group above it into account.
    EXPECT_FALSE(faderButton->IsInteractable());
}

TEST_F(Pointer, DragBeginsAfterTheThresholdAndEndsOverTheObjectUnderThePointer) {
    GameObject* item = Box("Item", canvas, 0, 0, 200, 200);
    item->AddComponent<Image>("sword");
    auto* probe = item->AddComponent<Probe>();
    GameObject* slot = Box("Slot", canvas, 600, 600, 200, 200);
    slot->AddComponent<Image>("slot");

    // A wobble under the threshold is still a tap.
    TestInput::Press(item);
    // Only a few units away from the item's centre, (100, 100).
    TestInput::MoveTo({105, 104});
    TestInput::ReleaseAt({105, 104});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));

    probe->log.clear();
    TestInput::Drag(item, TestInput::Center(slot), 8);
    // All 8 steps show as one "drag". The up call comes before the end call, and a gesture that
    // became a drag gives no click.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    EXPECT_EQ(probe->endedOver, "Slot");
    // The centre of the slot: 600 + 200 / 2 on both axes.
    EXPECT_EQ(probe->lastDragPos, (Vec2{700, 700}));

    probe->log.clear();
    TestInput::Drag(item, Vec2{1000, 1800}, 3);
    // No picture lies at (1000, 1800), and the bare canvas does not count as a hit.
    EXPECT_EQ(probe->endedOver, "(nothing)");
}

TEST_F(Pointer, ADragTakenByAnAncestorCancelsTheButtonPress) {
    GameObject* list = Box("List", canvas, 0, 0, 1080, 1920);
    list->AddComponent<Image>();
    auto* probe = list->AddComponent<Probe>();
    int clicks = 0;
    Button* b = ButtonBox("Entry", list, 0, 0, 400, 400, &clicks);

    TestInput::Press(b->gameObject());
    EXPECT_TRUE(b->IsPressed());
    // About 100 units from the button's centre, far more than a wobble, so a drag begins. The
    // button does not handle drags, and the list above it does.
    TestInput::MoveTo({200, 300});
    EXPECT_FALSE(b->IsPressed()) << "the list took the drag; the button let go";
    TestInput::Release(b->gameObject());
    // The finger is still over the button when it lifts, yet the press was cancelled, so there is
    // no click.
    EXPECT_EQ(clicks, 0);
    // The list's log has no down or up, because the button is the nearer handler for those; the
    // list sees only the drag part of the gesture.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(Pointer, InvisibleTapAreaAndDestroyedTargetMidGesture) {
    // A handler without any graphic still catches taps (a full-screen tap control).
    GameObject* area = Box("TapArea", canvas, 0, 0, 1080, 1920);
    auto* probe = area->AddComponent<Probe>();
    TestInput::TapAt({10, 10});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "click"}));

    // Destroyed between press and release: the release goes nowhere and nothing breaks.
    TestInput::PressAt({10, 10});
    GameObject::Destroy(area);
    // Destroy takes effect at the end of the frame, so this frame makes sure the target is really
    // gone before the release.
    world.Frame();
    TestInput::ReleaseAt({10, 10});
    // The gesture has to close even with no target left, or the pointer would still count as down
    // at the next touch.
    EXPECT_FALSE(EventSystem::IsPointerDown());
}

// The hit test keeps what it found between calls; every way the game changes the tree or a hit switch
// between two taps must show in the next one, without a frame in between.
TEST_F(Pointer, HitTestSeesEveryChangeBetweenTwoTaps) {
    auto picture = [&](const std::string& name, GameObject* parent, float x) {
        GameObject* g = Box(name, parent, x, 0, 400, 400);
        return g->AddComponent<Image>("slot");
    };
    // Below covers x 0 to 400 and Above 100 to 500, so the test point (200, 200) is inside both,
    // and the later one wins.
    Image* below = picture("Below", canvas, 0);
    Image* above = picture("Above", canvas, 100);
    GameObject* a = above->gameObject();
    const Vec2 p{200, 200};
    // Asks the hit test directly, without a press or release, so no handler runs and the tree
    // changes only through the steps.
    auto hit = [&] {
        GameObject* g = UiSystem::Raycast(p);
        return g ? g->name : std::string("(nothing)");
    };
    // This call also gives the hit test a result to keep, so even the first step can catch a stale
    // answer.
    ASSERT_EQ(hit(), "Above");

    // One change to the tree, and the name that the hit test must give right after it. Each step
    // starts from the tree that the steps before it left, so their order matters and one cannot be
    // moved or dropped alone.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // Both are null until a step fills them in and later steps use them, which is why the lambdas
    // capture by reference.
    GameObject* clip = nullptr;
    GameObject* late = nullptr;
    const std::vector<Step> steps = {
        {"raycastTarget off", [&] { above->raycastTarget = false; }, "Below"},
        {"raycastTarget on", [&] { above->raycastTarget = true; }, "Above"},
        {"deactivated", [&] { a->SetActive(false); }, "Below"},
        {"activated", [&] { a->SetActive(true); }, "Above"},
        {"graphic disabled", [&] { above->SetEnabled(false); }, "Below"},
        {"graphic enabled", [&] { above->SetEnabled(true); }, "Above"},
        {"sent to the back", [&] { a->SetSiblingIndex(0); }, "Below"},
        {"brought to the front", [&] { a->SetAsLastSibling(); }, "Above"},
        {"moved away", [&] { a->transform.localPosition.x = 600; }, "Below"},
        {"moved back", [&] { a->transform.localPosition.x = 100; }, "Above"},
        {"a new picture on top", [&] { late = picture("Late", canvas, 0)->gameObject(); }, "Late"},
        {"that picture destroyed", [&] { GameObject::Destroy(late); }, "Above"},
        {"moved under a clip that leaves the point out",
         [&] {
             // The clip spans x 500 to 900, so the point at x 200 is outside it. Moved to x 0 by
             // the next step, it spans 0 to 400 and lets the point in again.
             clip = Box("Clip", canvas, 500, 0, 400, 400);
             clip->AddComponent<RectMask2D>();
             a->SetParent(clip);
         },
         "Below"},
        {"the clip moved over the point", [&] { clip->transform.localPosition.x = 0; }, "Above"},
        {"a group above lets taps through",
         [&] { clip->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Below"},
        {"a group below ignores it", [&] { a->AddComponent<CanvasGroup>()->ignoreParentGroups = true; },
         "Above"},
        {"the first picture gone, the rest stay", [&] { GameObject::Destroy(below->gameObject()); }, "Above"},
        {"the whole canvas off", [&] { canvas->GetComponent<Canvas>()->SetEnabled(false); }, "(nothing)"},
    };
    for (const Step& s : steps) {
        s.change();
        // A destroyed object has to stop being hit here already, although it is not removed until
        // the frame ends.
        EXPECT_EQ(hit(), s.expected) << s.what;
        world.Frame(); // destroyed objects go at the frame's end: the answer must not change with it
        EXPECT_EQ(hit(), s.expected) << s.what << ", after a frame";
    }
}

// Engines on two threads hit-test their own trees at the same time.
TEST(PointerThreads, EachThreadHitsItsOwnWorld) {
    // Builds an engine of its own on the calling thread and hands back the name it hit. If the
    // very first hit test finds nothing, the result stays empty and the check after the joins
    // fails.
    auto run = [](float x, std::string* result) {
        HeadlessEngine world;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The name carries x, so a hit that came from the other thread's tree would show up as the
        // wrong name.
        GameObject* g = GameObject::Create("Box" + std::to_string(static_cast<int>(x)), canvas);
        g->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {x, 0});
        g->AddComponent<Image>();
        for (int i = 0; i < 2000; ++i) {
            GameObject* hit = UiSystem::Raycast({x + 50, 50});
            if (!hit) return;
            *result = hit->name;
            // The box moves by one unit at most, so the point at y 50 stays inside its height of
            // 100.
            g->transform.localPosition.y = static_cast<float>(i % 2); // keeps the tree in use
        }
    };
    std::string first, second;
    // Each thread writes to its own string, and the strings are read only after both joins, so no
    // lock is needed.
    std::thread t1(run, 0.0f, &first);
    std::thread t2(run, 500.0f, &second);
    t1.join();
    t2.join();
    EXPECT_EQ(first, "Box0");
    EXPECT_EQ(second, "Box500");
}
