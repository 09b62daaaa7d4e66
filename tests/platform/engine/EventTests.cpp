/*
 * Registers listeners on callbacks and events, invokes them, and compares the letters each one
 * appends to a shared string, so one comparison checks both who ran and in what order. The cases
 * then change the listener set from inside a running invoke, destroy a listener's owner, and move
 * a scoped connection or let it outlive its event. The engine-backed cases use the fixture's
 * world, where a destroyed owner is gone only after a frame has run.
 */
#include "EngineTestSupport.hpp"

using namespace eng;

TEST(CallbackTest, AssignReplacesAddAppendsInvokeRunsInOrder) {
    std::string out;
    Callback cb;
    cb.Add([&] { out += "x"; });
    cb.Assign([&] { out += "a"; });
    cb.Add([&] { out += "b"; });
    cb += [&] { out += "c"; };
    cb.Invoke();
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(cb.Count(), 3u);

    // A target that reassigns the callback does not cut the running invoke short.
    out.clear();
    // The first invoke yields "1" and then "3", although the target has already replaced the whole
    // list. The second invoke finds only the replacement and yields "2", hence "132".
    cb.Assign([&] {
        out += "1";
        cb.Assign([&] { out += "2"; });
    });
    cb.Add([&] { out += "3"; });
    cb.Invoke();
    cb.Invoke();
    EXPECT_EQ(out, "132");
    cb.Clear();
    EXPECT_FALSE(cb);
}

namespace {
struct Panel : Component {
    std::string* out = nullptr;
    void Next() { *out += "N"; }
    void Close() { *out += "C"; }
    void Value(float v) { *out += std::to_string(static_cast<int>(v)); }
};
} // namespace

TEST_F(EngineTest, EventListenersByOwnerMethodAndId) {
    std::string out;
    auto* p = GameObject::Create("panel")->AddComponent<Panel>();
    p->out = &out;
    Event<> click;
    click.AddListener(p, &Panel::Next);
    ListenerId id = click.AddListener([&] { out += "L"; });
    click.AddListener(p, &Panel::Close);
    click.Invoke();
    EXPECT_EQ(out, "NLC");

    // Removal by owner and method takes out just that pair: Close, on the same owner, still fires.
    // The second attempt returns false because nothing matches any more.
    EXPECT_TRUE(click.RemoveListener(p, &Panel::Next));
    EXPECT_FALSE(click.RemoveListener(p, &Panel::Next));
    click.Invoke();
    EXPECT_EQ(out, "NLCLC");
    EXPECT_TRUE(click.RemoveListener(id));
    click.Invoke();
    EXPECT_EQ(out, "NLCLCC");
    click.RemoveAllListeners();
    click.Invoke();
    EXPECT_EQ(out, "NLCLCC");
    EXPECT_EQ(click.ListenerCount(), 0u);

    Event<float> changed;
    changed.AddListener(p, &Panel::Value);
    changed.Invoke(7.0f);
    EXPECT_EQ(out, "NLCLCC7");
}

TEST_F(EngineTest, EventIsSafeToChangeDuringInvoke) {
    std::string out;
    Event<int> ev;
    // Both ids are declared ahead of the lambdas and captured by reference, because each real id
    // is known only once its AddListener call has returned.
    ListenerId self = 0, later = 0;
    self = ev.AddListener([&](int) {
        out += "s";
        ev.RemoveListener(self);
        ev.RemoveListener(later);
        ev.AddListener([&](int) { out += "n"; });
    });
    ev.AddListener([&](int v) { out += std::to_string(v); });
    later = ev.AddListener([&](int) { out += "x"; });
    ev.Invoke(1);
    EXPECT_EQ(out, "s1") << "removed ones stop at once, added ones wait for the next invoke";
    ev.Invoke(2);
    EXPECT_EQ(out, "s12n");

    // A listener that adds many listeners keeps running on its own captures (no storage moves under it).
    Event<> grow;
    std::size_t seen = 0;
    // The count seen from inside is 1 + 64 = 65, so additions register at once even though they
    // are not called during the current invoke.
    grow.AddListener([&grow, &seen] {
        for (int i = 0; i < 64; ++i)
            grow.AddListener([] {});
        seen = grow.ListenerCount();
    });
    grow.Invoke();
    EXPECT_EQ(seen, 65u);
}

TEST_F(EngineTest, EventSkipsListenersWhoseOwnerWasDestroyed) {
    std::string out;
    auto* p = GameObject::Create("panel")->AddComponent<Panel>();
    p->out = &out;
    Event<> click;
    click.AddListener(p, &Panel::Next);
    GameObject::Destroy(p->gameObject());
    // Destroy only marks the object; this frame carries it out. From here p dangles and must not
    // be used.
    world.Frame();
    click.Invoke();
    EXPECT_EQ(out, "");
    EXPECT_EQ(click.ListenerCount(), 0u);
}

// A scoped listener hears the event while it lives and is removed with it, also when the event
// went first.
TEST(Event, ScopedListenerIsRemovedWithItsOwner) {
    eng::Event<int> event;
    int heard = 0;
    {
        eng::ScopedListener listening = event.Listen([&](int v) { heard += v; });
        event.Invoke(2);
        EXPECT_TRUE(listening.connected());
        // Moving hands the connection over without dropping or doubling it: the count stays 1, and
        // the total heard is 2 + 3 = 5.
        eng::ScopedListener moved = std::move(listening);
        event.Invoke(3);
        EXPECT_EQ(event.ListenerCount(), 1u);
    }
    event.Invoke(100);
    EXPECT_EQ(heard, 5);
    EXPECT_EQ(event.ListenerCount(), 0u);

    eng::ScopedListener outlives;
    {
        eng::Event<int> shortLived;
        outlives = shortLived.Listen([&](int) { ++heard; });
    }
    EXPECT_FALSE(outlives.connected());
    outlives.Reset(); // the event is gone: nothing to remove
}
