/*
 * Checks the draw commands that UiSystem::BuildDrawList makes from the live object tree: their
 * order, colour, widget state, clipping and particles. A test builds a small tree with the
 * fixture's helpers, fills a DrawList and then looks commands up by text, sprite or index.
 * Building into a list that was used before replaces its contents, so one list can serve several
 * stages of a test. The particle test keeps several lists instead, because it compares whole
 * pictures with SameDrawing.
 */
#include "UiTestSupport.hpp"

#include "platform/engine/ParticleSystem.hpp"
#include "platform/ui/RectMask2D.hpp"

using namespace eng;

namespace {
// Turns a list into one word per command, so that order can be compared as a plain vector. Clip
// commands become "push" and "pop"; the others give the name of their source object, or "?" when
// they have none.
std::vector<std::string> Names(const DrawList& dl) {
    std::vector<std::string> out;
    for (const DrawCommand& c : dl.commands()) {
        switch (c.kind) {
        case DrawKind::PushClip:
            out.push_back("push");
            break;
        case DrawKind::PopClip:
            out.push_back("pop");
            break;
        default:
            out.push_back(c.source ? c.source->name : "?");
        }
    }
    return out;
}
} // namespace

class Drawing : public UiTest {};

TEST_F(Drawing, OrderFollowsCanvasesThenHierarchyAndSkipsInactive) {
    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<Canvas>()->sortingOrder = -1; // created later, drawn first
    Box("HudBar", hud, 0, 0, 1080, 100)->AddComponent<Image>("bar");

    GameObject* panel = Box("Panel", canvas, 0, 0, 500, 500);
    panel->AddComponent<Image>("panel");
    Box("A", panel, 0, 0, 10, 10)->AddComponent<Image>("a");
    Box("Hidden", panel, 0, 0, 10, 10)->AddComponent<Image>("h");
    // Hidden was added second, so it is child 1 of Panel.
    panel->GetChild(1)->SetActive(false);
    Box("B", canvas, 0, 0, 10, 10)->AddComponent<Text>("hello");

    DrawList dl;
    UiSystem::BuildDrawList(dl);
    // A parent is drawn before its children, and its whole subtree before its next sibling: Panel,
    // then A, then B.
    EXPECT_EQ(Names(dl), (std::vector<std::string>{"HudBar", "Panel", "A", "B"}));
    const DrawCommand* t = dl.FindText("hello");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, DrawKind::Text);
    EXPECT_EQ(t->rect, (UiRect{0, 0, 10, 10}));
}

TEST_F(Drawing, GroupAlphaButtonStateFillAndClipReachTheCommands) {
    GameObject* fader = Box("Fader", canvas, 0, 0, 1080, 1920);
    fader->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bar = Box("Bar", fader, 10, 10, 300, 40);
    auto* img = bar->AddComponent<Image>("hp");
    img->color = {1, 0, 0, 0.8f};
    img->type = ImageType::Filled;
    img->fillAmount = 1.7f; // over-full bars are drawn full
    // The null counter means that no click listener is added; only the look of this button matters
    // here.
    Button* b = ButtonBox("Spell", fader, 0, 100, 100, 100, nullptr);
    b->interactable = false;

    GameObject* view = Box("View", canvas, 0, 1000, 500, 300);
    view->AddComponent<RectMask2D>();
    Box("Row", view, 0, 0, 500, 100)->AddComponent<Image>("row");

    DrawList dl;
    UiSystem::BuildDrawList(dl);
    const DrawCommand* hp = dl.FindSprite("hp");
    ASSERT_NE(hp, nullptr);
    // The image's own alpha 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(hp->color.a, 0.4f);
    EXPECT_TRUE(hp->filled);
    EXPECT_FLOAT_EQ(hp->fillAmount, 1.0f);
    const DrawCommand* spell = dl.FindSprite("button");
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->state, WidgetState::Disabled);
    EXPECT_FLOAT_EQ(spell->color.a, 0.25f); // disabled tint alpha 0.5 x group 0.5
    // View has no graphic of its own, so it shows only as the push and pop around Row.
    EXPECT_EQ(Names(dl), (std::vector<std::string>{"Bar", "Spell", "push", "Row", "pop"}));
    // Index 2 is the push command, and its rectangle is the whole view.
    EXPECT_EQ(dl[2].rect, (UiRect{0, 1000, 500, 300}));

    // Pressed while held; a fully transparent group draws nothing.
    b->interactable = true;
    TestInput::Press(b->gameObject());
    UiSystem::BuildDrawList(dl);
    EXPECT_EQ(dl.FindSprite("button")->state, WidgetState::Pressed);
    TestInput::Release(b->gameObject());
    // Bar and Spell must now vanish from the list, while View stays because it hangs on the canvas
    // and not under Fader.
    fader->GetComponent<CanvasGroup>()->alpha = 0.0f;
    UiSystem::BuildDrawList(dl);
    EXPECT_EQ(Names(dl), (std::vector<std::string>{"push", "Row", "pop"}));
}

TEST_F(Drawing, ClippedChildrenCannotBeHitOutsideTheirView) {
    GameObject* view = Box("View", canvas, 0, 0, 500, 300);
    view->AddComponent<RectMask2D>();
    int clicks = 0;
    ButtonBox("Row", view, 0, 250, 500, 100, &clicks); // half of it below the view
    // The view ends at y 300 and the row spans 250 to 350, so the tap at 280 counts and the one at
    // 330 is cut off, although it is inside the row.
    TestInput::TapAt({250, 280});
    TestInput::TapAt({250, 330});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Drawing, LiveParticlesDrawAndChangeTheFrameDeadOnesLeaveItAsItWas) {
    Box("Back", canvas, 0, 0, 1080, 1920)->AddComponent<Image>("back");
    GameObject* fx = Box("Fx", canvas, 100, 200, 400, 300);
    fx->transform.localScale = {2.0f, 2.0f, 1.0f}; // about its pivot, the top-left corner
    // The picture before the particle system exists, kept as the baseline for the last check.
    DrawList idle;
    UiSystem::BuildDrawList(idle);

    // Equal minimum and maximum values leave no random spread in life or speed, so the position
    // can be worked out exactly.
    auto* ps = fx->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.emitter.burst = 3;
        p.emitter.lifeMin = p.emitter.lifeMax = 0.5f;
        p.emitter.speedMin = p.emitter.speedMax = 60.0f;
        p.emitter.direction = 0.0f; // to the right
        p.emitter.sizeStart = p.emitter.sizeEnd = 10.0f;
        p.emitter.sprite = "spark";
        p.emitter.colorStart = {1, 0, 0, 1};
        p.emitter.colorEnd = {1, 0, 0, 1};
    });
    // A quarter of a second is half the lifetime, so the particles are still alive, and at 60
    // units per second they have gone 15 units.
    ps->Advance(0.5f * 0.5f);
    DrawList live;
    UiSystem::BuildDrawList(live);
    ASSERT_EQ(live.CountOf(DrawKind::Particle), 3u);
    // The three particles of the burst are the last commands, as Fx comes after Back on the
    // canvas.
    const DrawCommand& c = live[live.size() - 1];
    EXPECT_EQ(c.sprite, "spark");
    EXPECT_EQ(c.source, fx);
    // 15 units right of the centre of the scaled box (500, 500), twice as far and twice as big.
    EXPECT_NEAR(c.rect.x + c.rect.w / 2, 500.0f + 30.0f, 1e-3f);
    EXPECT_NEAR(c.rect.y + c.rect.h / 2, 500.0f, 1e-3f);
    EXPECT_NEAR(c.rect.w, 20.0f, 1e-3f);
    EXPECT_FALSE(live.SameDrawing(idle));

    world.Frame();
    DrawList moved;
    UiSystem::BuildDrawList(moved);
    EXPECT_FALSE(moved.SameDrawing(live)) << "a frame with moving particles is a new picture";

    // Twice the lifetime of 0.5 seconds, so the whole burst has died.
    world.RunFor(1.0);
    ASSERT_FALSE(ps->isAlive());
    DrawList after;
    UiSystem::BuildDrawList(after);
    EXPECT_TRUE(after.SameDrawing(idle)) << "dead particles leave nothing to draw again";
}
