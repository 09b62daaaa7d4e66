/*
 * Tests the slider, the dropdown and the scroll view, through their setters as well as through
 * simulated touches. The setter tests collect what onValueChanged reports, so a missing or extra
 * event shows up as well as a wrong value. The touch tests aim at points worked out from the boxes
 * they place. The scrolling tests hand the engine to DragAt and then run more frames, because
 * gliding and springing back take time.
 */
#include "UiTestSupport.hpp"

#include "platform/ui/Dropdown.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"

#include <cmath>

using namespace eng;

class Widgets : public UiTest {};

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    GameObject* g = Box("Lots", canvas, 100, 100, 800, 80);
    g->AddComponent<Image>("track");
    auto* s = g->AddComponent<Slider>();
    std::vector<float> seen;
    // Added before the range is set, so the event caused by raising the minimum is recorded too.
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->SetMinValue(1);
    s->SetMaxValue(5);
    s->SetWholeNumbers(true);
    EXPECT_EQ(s->value(), 1.0f);

    // Values are rounded and kept within 1 to 5: 2.6 gives 3, 99 gives 5 and -7 gives 1. NaN
    // compares false with every number, so a plain comparison against the limits would let it
    // through; the slider has to turn it into the minimum.
    struct Case {
        float set, expect;
    } cases[] = {{2.4f, 2}, {2.6f, 3}, {3.2f, 3}, {99, 5}, {-7, 1}, {NAN, 1}};
    for (const Case& c : cases) {
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expect) << c.set;
    }
    // 1 (clamp on min), 2, 3, (3 again: silent), 5, 1, (NaN -> 1 again: silent)
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 5, 1}));

    // Lowering the maximum below the value moves it, and says so.
    s->SetValue(5);
    s->SetMaxValue(2);
    EXPECT_EQ(s->value(), 2.0f);
    EXPECT_EQ(seen.back(), 2.0f);
}

TEST_F(Widgets, SliderFollowsPressAndDragAlongItsTrack) {
    GameObject* g = Box("Volume", canvas, 100, 100, 800, 80);
    g->AddComponent<Image>("track");
    auto* s = g->AddComponent<Slider>();
    GameObject* fill = Box("Fill", g, 0, 0, 0, 0);
    auto* frt = fill->GetComponent<RectTransform>();
    // Stretched to the track's height but with no width, so the width measured later is the
    // slider's doing.
    frt->anchorMin = {0, 0};
    frt->anchorMax = {0, 1};
    frt->sizeDelta = {0, 0};
    s->fillRect = frt;

    // The track starts at x 100 and is 800 wide: (300 - 100) / 800 = 0.25. The drag to 700 gives
    // 600 / 800 = 0.75, and the fill is then 600 wide.
    TestInput::TapAt({300, 140}); // a quarter along
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    TestInput::DragAt({300, 140}, {700, 140}, 4);
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    EXPECT_FLOAT_EQ(UiSystem::WorldRect(fill).w, 600.0f);
    TestInput::DragAt({700, 140}, {2000, 140}, 2); // past the end
    EXPECT_FLOAT_EQ(s->value(), 1.0f);

    s->interactable = false;
    // This tap would set 0.25 if the slider still took input.
    TestInput::TapAt({300, 140});
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(Widgets, DropdownClampsItsSelectionToTheOptions) {
    GameObject* g = Box("Material", canvas, 100, 100, 600, 100);
    g->AddComponent<Image>("field");
    auto* dd = g->AddComponent<Dropdown>();
    GameObject* caption = Box("Caption", g, 0, 0, 600, 100);
    dd->captionText = caption->AddComponent<Text>();
    dd->AddOptions({"Copper", "Tin", "Iron", "Silver"});
    std::vector<int> seen;
    dd->onValueChanged.AddListener([&](int v) { seen.push_back(v); });

    // With four options the last index is 3, so 30 becomes 3, and -4 below becomes 0.
    dd->SetValue(30);
    EXPECT_EQ(dd->value(), 3);
    EXPECT_EQ(dd->captionText->text, "Silver");
    dd->SetValue(-4);
    EXPECT_EQ(dd->value(), 0);
    dd->SetValue(0); // no change, no event
    EXPECT_EQ(seen, (std::vector<int>{3, 0}));

    // Options edited in place show after a refresh.
    dd->options[0].text = "Медь";
    dd->RefreshShownValue();
    EXPECT_EQ(dd->captionText->text, "Медь");
}

TEST_F(Widgets, DropdownOpensOnTapAndPicksAnOption) {
    GameObject* g = Box("Material", canvas, 100, 100, 600, 100);
    g->AddComponent<Image>("field");
    auto* dd = g->AddComponent<Dropdown>();
    dd->AddOptions({"Copper", "Tin", "Iron"});
    int changes = 0;
    dd->onValueChanged.AddListener([&](int) { ++changes; });

    TestInput::Tap(g);
    ASSERT_TRUE(dd->IsExpanded());
    // These objects belong to the open list and go away with it, so the pointers must not be used
    // once the list has closed and a frame has passed.
    std::vector<GameObject*> rows = dd->OptionObjects();
    ASSERT_EQ(rows.size(), 3u);
    // The field covers y 100 to 200, so the first row starts at 200, with the field's own width
    // and height.
    EXPECT_EQ(UiSystem::WorldRect(rows[0]), (UiRect{100, 200, 600, 100})) << "the list opens under the field";

    EXPECT_EQ(TestInput::Tap(rows[2]), rows[2]);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(changes, 1);
    world.Frame(); // the closed list is gone at the end of the frame

    // Tapping outside the open list closes it and changes nothing; the list covers what is below.
    int below = 0;
    // Far below the three rows, which end at y 500, so the tap at y 1600 is outside the list but
    // right on this button.
    ButtonBox("Below", canvas, 0, 1500, 1080, 200, &below);
    TestInput::Tap(g);
    ASSERT_TRUE(dd->IsExpanded());
    TestInput::TapAt({540, 1600});
    EXPECT_FALSE(dd->IsExpanded());
    // The tap is used up by closing the list and does not reach the button under it.
    EXPECT_EQ(below, 0);
    EXPECT_EQ(dd->value(), 2);
}

TEST_F(Widgets, ADropdownWithMoreOptionsThanFitKeepsEveryOneOnTheCanvas) {
    // At the field's height of 110, twenty rows would need 2200 units, more than the canvas has.
    GameObject* g = Box("Material", canvas, 100, 100, 600, 110);
    auto* dd = g->AddComponent<Dropdown>();
    for (int i = 0; i < 20; ++i)
        dd->AddOptions({"Option " + std::to_string(i)});
    TestInput::Tap(g);
    const std::vector<GameObject*> rows = dd->OptionObjects();
    ASSERT_EQ(rows.size(), 20u);
    for (GameObject* row : rows) {
        const UiRect at = UiSystem::WorldRect(row);
        EXPECT_GE(at.y, 0.0f) << row->name;
        EXPECT_LE(at.y + at.h, Canvas::Height()) << row->name;
    }
    // The last row must also react to a tap, not just lie within the canvas.
    EXPECT_EQ(TestInput::Tap(rows[19]), rows[19]);
    EXPECT_EQ(dd->value(), 19);
}

class Scrolling : public UiTest {
  protected:
    // A view 1000 high over content 4000 high that starts at the top, so the content's y runs from
    // 0 at the top to -3000 at the bottom.
    Scrolling() {
        GameObject* view = Box("View", canvas, 0, 200, 1080, 1000);
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* c = Box("Content", view, 0, 0, 1080, 4000);
        scroll->content = c->GetComponent<RectTransform>();
        content = c->GetComponent<RectTransform>();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, AFlickGlidesSlowsDownAndStops) {
    // The finger goes up by 400, which carries the content up with it: its y and the velocity both
    // turn negative.
    TestInput::DragAt({540, 1000}, {540, 600}, 4, &world.engine()); // fast upward flick
    const float afterDrag = content->anchoredPosition().y;
    EXPECT_LT(afterDrag, -350.0f);
    EXPECT_LT(scroll->velocity.y, -1000.0f);

    float lastSpeed = std::fabs(scroll->velocity.y), lastY = afterDrag;
    int frames = 0;
    // The frame limit keeps a glide that never ends from hanging the test; the check after the
    // loop then reports it.
    while (scroll->velocity.y != 0.0f && frames < 2000) {
        world.Frame();
        ++frames;
        const float speed = std::fabs(scroll->velocity.y);
        // The speed may stay the same or fall from one frame to the next, but must not rise.
        EXPECT_LE(speed, lastSpeed);
        EXPECT_LE(content->anchoredPosition().y, lastY) << "keeps going the same way";
        lastSpeed = speed;
        lastY = content->anchoredPosition().y;
    }
    EXPECT_EQ(scroll->velocity.y, 0.0f) << "the glide ends";
    EXPECT_LT(lastY, afterDrag - 100.0f) << "inertia carried it on after the release";
    world.Frames(10);
    EXPECT_EQ(content->anchoredPosition().y, lastY) << "and it stays";

    // Without inertia the list stops where the finger leaves it.
    scroll->inertia = false;
    TestInput::DragAt({540, 1000}, {540, 900}, 4, &world.engine());
    const float released = content->anchoredPosition().y;
    world.Frames(30);
    // The comparison is exact: without inertia even a tiny drift after the release is an error.
    EXPECT_EQ(content->anchoredPosition().y, released);
}

TEST_F(Scrolling, EndsHoldTheContentInsideTheView) {
    // Pulled down past the top: elastic springs back to the top.
    TestInput::DragAt({540, 400}, {540, 900}, 5, &world.engine());
    EXPECT_GT(content->anchoredPosition().y, 0.0f);
    EXPECT_LT(content->anchoredPosition().y, 500.0f) << "rubber band: it follows less than the finger";
    world.RunFor(2.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    // The normalized position runs from 1 at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f);

    // Clamped: never past the bottom (content 4000 in a 1000 view: lowest position -3000).
    scroll->movementType = MovementType::Clamped;
    // Five drags of 800 ask for 4000 in all, more than the 3000 there is, so the limit has to stop
    // the content.
    for (int i = 0; i < 5; ++i)
        TestInput::DragAt({540, 1100}, {540, 300}, 2, &world.engine());
    world.RunFor(2.0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -3000.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);

    // Halfway between 0 and -3000.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -1500.0f);
}
