/*
 * Drives the engine frame by frame and checks when component hooks fire, using recorders that
 * append "name.Hook" entries to a shared log. Creation and activation log their hooks immediately,
 * while Start, the updates and destruction happen inside a frame. Tests therefore alternate
 * between an action, a frame and TakeLog, which hands over the entries so far and leaves the log
 * empty for the next comparison. Later cases cover time scaling, object lookup, transforms and
 * scene changes on the same world.
 */
#include "EngineTestSupport.hpp"

using namespace eng;

TEST_F(EngineTest, HooksRunInOrderAndStartOnlyOnce) {
    MakeRecorder("a");
    EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable"}));
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, ComponentAddedDuringStartStartsBeforeItsFirstUpdate) {
    Recorder* a = MakeRecorder("a");
    // b is created after this frame's Start calls have begun, so it gets Awake and OnEnable at
    // once but neither Start nor Update until the next frame.
    a->onStart = [this](Recorder&) { MakeRecorder("b"); };
    TakeLog();
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Start", "b.Awake", "b.OnEnable", "a.Update", "a.LateUpdate"}));
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndDisabledComponentStartsWhenEnabled) {
    GameObject* go = GameObject::Create("g");
    go->SetActive(false);
    // Adding a component to an inactive object logs nothing, not even Awake. That hook waits for
    // the first activation.
    auto* r = go->AddComponent<Recorder>(log, "a");
    world.Frame();
    EXPECT_TRUE(TakeLog().empty());
    go->SetActive(true);
    EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable"}));

    // Disabled after OnEnable but before any frame, so the pending Start is kept and runs in the
    // first frame after it is enabled again.
    r->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"a.OnDisable"})) << "no Start or Update while disabled";
    r->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, ActivationFollowsTheHierarchy) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->gameObject());
    Recorder* hidden = MakeRecorder("h", parent->gameObject());
    hidden->gameObject()->SetActive(false);
    TakeLog();

    parent->gameObject()->SetActive(false);
    // The parent's hook comes before the child's. "h" is absent because it was already inactive
    // and so has nothing to disable.
    EXPECT_EQ(TakeLog(), (Strings{"p.OnDisable", "c.OnDisable"}));
    // activeSelf is the object's own switch, while activeInHierarchy also needs every ancestor to
    // be on. Switching the parent off changes only the second.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());

    parent->gameObject()->SetActive(true);
    EXPECT_EQ(TakeLog(), (Strings{"p.OnEnable", "c.OnEnable"})) << "a child inactive itself stays inactive";
    EXPECT_FALSE(hidden->gameObject()->activeInHierarchy());

    // Moving under an inactive parent deactivates.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    child->gameObject()->SetParent(off);
    EXPECT_EQ(TakeLog(), (Strings{"c.OnDisable"}));
    // The child already sits under "off", so this would close a parent loop. The call throws.
    EXPECT_THROW(off->SetParent(child->gameObject()), std::invalid_argument);
}

TEST_F(EngineTest, BuildScopeDefersAwakeUntilFieldsAreConfigured) {
    struct Configured : Component {
        int hp = 0;
        // Starts at -1 to tell the failures apart: -1 would mean Awake never ran, 0 that it ran
        // before hp was set.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = hp; }
    };
    Prefab enemy{"Enemy", [](GameObject* parent) {
                     GameObject* g = GameObject::Create("Enemy", parent);
                     // Inside a prefab's build function Awake is held back, so setting a field
                     // after AddComponent returns is still early enough. AddComponentWith gives
                     // the same guarantee for a single component through its callback.
                     g->AddComponent<Configured>()->hp = 42;
                     return g;
                 }};
    GameObject* spawned = Instantiate(enemy, Vec3{3, 4, 0});
    EXPECT_EQ(spawned->GetComponent<Configured>()->seenInAwake, 42);
    EXPECT_EQ(spawned->position(), (Vec3{3, 4, 0}));

    auto* direct = GameObject::Create("d")->AddComponentWith<Configured>([](Configured& c) { c.hp = 7; });
    EXPECT_EQ(direct->seenInAwake, 7);
    // A prefab without a build function is refused with an exception and does not yield a null
    // object.
    EXPECT_THROW(Instantiate(Prefab{"empty", {}}), std::logic_error);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->gameObject());
    GameObject* keeper = GameObject::Create("keeper");
    // The trip to keeper and back checks that reparenting also unlinks the child from its old
    // parent: keeper must end with no children.
    child->gameObject()->SetParent(keeper);
    child->gameObject()->SetParent(parent->gameObject());
    Ref<Recorder> refParent = parent;
    Ref<GameObject> refChild = child->gameObject();
    world.Frame();
    TakeLog();

    // Destroying from inside Update leaves the rest of the frame intact. Both objects still get
    // Update and LateUpdate, then all OnDisable calls run, then all OnDestroy calls.
    parent->onUpdate = [&](Recorder& self) {
        GameObject::Destroy(self.gameObject());
        EXPECT_TRUE(refParent) << "still there until the frame ends";
        EXPECT_TRUE(self.gameObject()->destroyPending());
    };
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                  "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(refParent.get(), nullptr);
    // Going through a dead Ref with the arrow throws, whereas get() returns null. Use get() or the
    // bool test where the target may be gone.
    EXPECT_THROW((void)refParent->fixedSteps, std::logic_error);
    EXPECT_EQ(keeper->childCount(), 0u);
    // Only keeper is left, since the child was destroyed along with its parent.
    EXPECT_EQ(world.engine().objectCount(), 1u);
}

TEST_F(EngineTest, DestroyingOthersAndSelfDuringUpdateIsSafe) {
    std::vector<Recorder*> rs;
    for (int i = 0; i < 6; ++i)
        rs.push_back(MakeRecorder("r" + std::to_string(i)));
    world.Frame();
    // The middle one destroys everyone including itself, twice over, and spawns a newcomer.
    rs[3]->onUpdate = [&](Recorder&) {
        // Each recorder is doomed through its object and then again as a component. Repeated
        // requests must collapse into one, so r0 logs OnDestroy exactly once.
        for (Recorder* r : rs)
            GameObject::Destroy(r->gameObject());
        for (Recorder* r : rs)
            GameObject::Destroy(r);
        MakeRecorder("new");
    };
    TakeLog();
    world.Frame();
    Strings got = TakeLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "r5.Update"), 1) << "later ones still update this frame";
    EXPECT_EQ(std::count(got.begin(), got.end(), "r0.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "new.Start"), 0) << "newcomers start next frame";
    // Six old objects are gone and the newcomer remains. It was created after the destroy loops,
    // so it is not caught by them.
    EXPECT_EQ(world.engine().objectCount(), 1u);
    world.Frame();
    EXPECT_EQ(TakeLog(), (Strings{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(EngineTest, DestroyingOneComponentKeepsItsObject) {
    Recorder* a = MakeRecorder("a");
    auto* b = a->gameObject()->AddComponent<Recorder>(log, "b");
    TakeLog();
    GameObject::Destroy(b);
    // Two recorders share the object, and the lookup returns the first one added that is still
    // wanted.
    EXPECT_EQ(a->gameObject()->GetComponent<Recorder>(), a);
    world.Frame();
    EXPECT_EQ(a->gameObject()->componentCount(), 1u);
    Strings got = TakeLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "b.OnDestroy"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "a.OnDestroy"), 0);
}

TEST_F(EngineTest, TimedDestroyCountsGameTime) {
    GameObject* g = GameObject::Create("number");
    Ref<GameObject> ref = g;
    GameObject::Destroy(g, 0.5f);
    world.RunFor(0.4);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    world.RunFor(2.0);
    EXPECT_TRUE(ref) << "frozen time does not count";
    Time::SetTimeScale(1.0f);
    // Counted time is 0.4 + 0 + 0.15 = 0.55 s, just past the 0.5 s delay. The two frozen seconds
    // add nothing.
    world.RunFor(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
    Recorder* r = MakeRecorder("a");
    struct Case {
        float scale;
        int expectedSteps;
    };
    // With a fixed step of 0.02 s, one real second gives scale / 0.02 steps: 50 at scale 1, 100 at
    // scale 2, 25 at 0.5. The tolerance of one allows for a step falling on either side of the
    // boundary.
    for (Case c : {Case{1.0f, 50}, Case{0.0f, 0}, Case{2.0f, 100}, Case{0.5f, 25}}) {
        Time::SetTimeScale(c.scale);
        r->fixedSteps = 0;
        world.RunFor(1.0);
        EXPECT_NEAR(r->fixedSteps, c.expectedSteps, 1) << "time scale " << c.scale;
    }
}

TEST_F(EngineTest, TimeReflectsScaleAndFrames) {
    world.Frame(0.1);
    Time::SetTimeScale(0.5f);
    world.Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Scaled time is 0.1 + 0.1 * 0.5 = 0.15, while the unscaled clocks reach 0.2.
    EXPECT_NEAR(Time::time(), 0.15, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-9);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // A negative scale is clamped to zero, so game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, ApplicationNotificationsReachActiveEnabledComponents) {
    MakeRecorder("on");
    Recorder* off = MakeRecorder("off");
    Recorder* hidden = MakeRecorder("hidden");
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    TakeLog();
    world.engine().SendApplicationPause(true);
    world.engine().SendApplicationFocus(false);
    world.engine().SendApplicationQuit();
    EXPECT_EQ(TakeLog(), (Strings{"on.Pause(true)", "on.Focus(false)", "on.Quit"}));
}

TEST_F(EngineTest, ApplicationNotificationsReachSurvivorsAfterTheScene) {
    Recorder* service = MakeRecorder("service");
    service->gameObject()->DontDestroyOnLoad();
    Recorder* child = MakeRecorder("serviceChild");
    // Moving under a surviving parent makes the child a survivor too. That is why it is notified
    // after "scene", although it was created earlier.
    child->gameObject()->SetParent(service->gameObject());
    MakeRecorder("scene");
    TakeLog();
    world.engine().SendApplicationQuit();
    world.engine().SendApplicationPause(true);
    EXPECT_EQ(TakeLog(), (Strings{"scene.Quit", "service.Quit", "serviceChild.Quit", "scene.Pause(true)",
                                  "service.Pause(true)", "serviceChild.Pause(true)"}));
}

namespace {
struct Manager : Component {
    static Manager* instance;
    // The first claimant takes the static pointer; a later one gets its own object destroyed.
    // Release must clear the pointer only for its current holder, otherwise the second manager's
    // OnDestroy would wipe out the first one's claim.
    void Awake() override { ClaimSingleInstance(instance, this); }
    void OnDestroy() override { ReleaseSingleInstance(instance, this); }
};
Manager* Manager::instance = nullptr;
} // namespace

TEST(SingleInstance, SecondDestroysItselfAndShutdownClearsTheStatic) {
    {
        // The world is local to this block so that its shutdown happens inside the test and the
        // cleared static can be checked afterwards.
        HeadlessEngine world;
        Manager* first = GameObject::Create("m1")->AddComponent<Manager>();
        Ref<GameObject> second = GameObject::Create("m2");
        second->AddComponent<Manager>();
        world.Frame();
        EXPECT_EQ(Manager::instance, first);
        EXPECT_FALSE(second);
    }
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST_F(EngineTest, FindingSkipsInactiveAndDoomedObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    for (GameObject* g : {a, b, c})
        g->tag = "Enemy";
    a->SetActive(false);
    // No frame runs after this call, so b still exists. Searches have to skip it from the moment
    // it is marked.
    GameObject::Destroy(b);
    EXPECT_EQ(FindWithTag("Enemy"), c);
    EXPECT_EQ(FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{c}));
    EXPECT_EQ(FindWithTag("Player"), nullptr);

    auto* r1 = a->AddComponent<Recorder>(log, "r1");
    auto* r2 = c->AddComponent<Recorder>(log, "r2");
    auto* r3 = GameObject::Create("d", c)->AddComponent<Recorder>(log, "r3");
    EXPECT_EQ(FindObjectOfType<Recorder>(), r2);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{r2, r3}));
    EXPECT_EQ(c->GetComponentInChildren<Recorder>(), r2);
    // Both the parent and the child search begin with the object itself, so the child finds its
    // own r3 and not r2 above it.
    EXPECT_EQ(c->GetChild(0)->GetComponentInParent<Recorder>(), r3);
    EXPECT_EQ(c->GetChild(0), r3->gameObject());
    EXPECT_THROW(c->GetChild(1), std::out_of_range);
    // Once active, a is found ahead of c, matching the order in which the objects were created.
    a->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Recorder>(), r1);
}

TEST_F(EngineTest, FindingByAPathOfNamesWalksChildrenActiveOrNot) {
    GameObject* card = GameObject::Create("Card");
    GameObject* face = GameObject::Create("Face", card);
    GameObject* ok = GameObject::Create("Ok", face);
    GameObject* twin = GameObject::Create("Ok", face);
    GameObject* other = GameObject::Create("Other");
    face->SetActive(false);
    struct Case {
        std::string path;
        GameObject* want;
    };
    // The path is matched one level at a time from the given object. An empty path returns that
    // object, while an empty name between two slashes matches nothing here.
    for (const Case& c :
         std::vector<Case>{{"Face/Ok", ok}, // below an inactive parent; the first of two names
                           {"Face", face},
                           {"", card},
                           {"Face/Cancel", nullptr},
                           {"Ok", nullptr}, // a grandchild is not a child
                           {"Face//Ok", nullptr}})
        EXPECT_EQ(FindChild(card, c.path), c.want) << c.path;
    EXPECT_EQ(FindChild(static_cast<GameObject*>(nullptr), "Face"), nullptr);
    EXPECT_NE(twin, ok);
    const std::vector<GameObject*> roots{other, card};
    // With a list of roots, the first name has to match a root itself, so "Face/Ok" finds nothing
    // even though it exists under Card.
    EXPECT_EQ(FindChild(roots, "Card/Face/Ok"), ok);
    EXPECT_EQ(FindChild(roots, "Other"), other);
    EXPECT_EQ(FindChild(roots, "Face/Ok"), nullptr);
}

TEST_F(EngineTest, WorldPositionComposesParents) {
    GameObject* root = GameObject::Create("root");
    root->transform.localPosition = {10, 0, 0};
    root->transform.localScale = {2, 2, 1};
    root->transform.rotationZ = 90;
    GameObject* child = GameObject::Create("child", root);
    child->transform.localPosition = {1, 0, 0};
    // The child's offset is scaled, rotated, then moved: (1, 0) becomes (2, 0), a 90 degree turn
    // makes it (0, 2), and the root's position gives (10, 2).
    Vec3 p = child->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // SetPosition takes a world position and has to undo the parent's transform. Here the local
    // position must become (0, 5): scaled to (0, 10), turned to (-10, 0), moved to (0, 0).
    child->SetPosition({0, 0, 0});
    p = child->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
}

TEST_F(EngineTest, SceneLoadReplacesSceneObjectsButKeepsSurvivors) {
    int built1 = 0;
    world.scenes().RegisterScene(0, [this](Engine&) { MakeRecorder("menu"); });
    world.scenes().RegisterScene(1, [&, this](Engine&) {
        ++built1;
        MakeRecorder("battle");
    });
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    Recorder* keeper = MakeRecorder("keeper");
    keeper->gameObject()->DontDestroyOnLoad();
    Recorder* keptChild = MakeRecorder("keptChild", keeper->gameObject());
    // The search returns the scene's recorder, not keeper. Holding it in a Ref makes its death
    // testable after the switch.
    Ref<Recorder> menu = FindObjectOfType<Recorder>();
    world.Frame();
    TakeLog();

    EXPECT_FALSE(world.scenes().LoadScene(7)) << "unknown scene";
    // The load is requested in the middle of an Update, and by the end of that same frame the new
    // scene is active and built once.
    keeper->onUpdate = [](Recorder&) { SceneManager::Get().LoadScene(1); };
    world.Frame();
    Strings got = TakeLog();
    EXPECT_EQ(built1, 1);
    EXPECT_EQ(world.scenes().ActiveSceneIndex(), 1);
    EXPECT_FALSE(menu);
    EXPECT_NE(std::find(got.begin(), got.end(), "menu.OnDestroy"), got.end());
    // The old scene must be torn down before the new one is built, so the two sets of objects do
    // not overlap.
    EXPECT_LT(std::find(got.begin(), got.end(), "menu.OnDestroy"),
              std::find(got.begin(), got.end(), "battle.Awake"));
    EXPECT_EQ(std::count(got.begin(), got.end(), "keeper.OnDestroy"), 0);
    // keptChild was never marked itself; it survives through its parent.
    EXPECT_TRUE(keptChild->gameObject()->alive());
    EXPECT_NE(FindByName("battle"), nullptr);
}
