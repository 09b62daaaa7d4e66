// Potion buttons on a tiny battle: what each drink does to the damage, the critical chance, the dodge
// and the health for its time, across a pause, a close and a reopen, and the potion offer and pack.

#include "tests/combat/CombatFixture.hpp"
#include "tests/combat/SoundLog.hpp"
#include "tests/core/FakeAdGateway.hpp"

#include "core/AchievementSignal.hpp"
#include "platform/engine/Time.hpp"
#include "timers/AdPlus.hpp"
#include "timers/PoitionUse.hpp"
#include "timers/PotionAd.hpp"
#include "timers/ShopAdButtonPotions.hpp"
#include "timers/TimersKeys.hpp"

#include <limits>

namespace {

using Kind = PoitionUse::Kind;

// Inventory item ids. They also index savedCount, which holds the stored number of each item.
constexpr int kHp = 101, kDmg = 102, kMiss = 103, kCrit = 104;

// Keeps one enemy manager and one player for the whole test, while buttons can be closed and built
// again under the same key to act out a restart.
class Potions : public CombatTest {
  protected:
    // Button() hands em and player to each potion button, so both must exist before the first one
    // is built.
    void SetUp() override {
        em = AddEnemyManager();
        player = AddPlayer();
        Frame();
    }
    void TearDown() override { eng::Time::SetTimeScale(1.0f); }

    // A potion button as the battle screen builds it, bound to its kind's use and resume operations.
    PoitionUse* Button(Kind kind, const std::string& key, int id, bool small = false, bool epic = false,
                       float reload = 65.0f) {
        eng::GameObject* obj = eng::GameObject::Create(key);
        obj->AddComponent<eng::Button>();
        auto* fill = obj->AddComponent<eng::Image>();
        auto* count = eng::GameObject::Create("Count", obj)->AddComponent<eng::Text>();
        eng::GameObject* cash = eng::GameObject::Create("Active", obj);
        PoitionUse* p = obj->AddComponentWith<PoitionUse>([&](PoitionUse& b) {
            // The key is also the name under which the button stores its remaining time. Two
            // buttons with the same key share that time, which is how a rebuilt button finds its
            // old state.
            b.name = key;
            b.id = id;
            b.small = small;
            b.epic = epic;
            b.reloadTime = reload;
            b.em = em;
            b.player = player;
            b.countT = count;
            b.fillImg = fill;
            b.passiveCash = cash;
        });
        // The listener is held by the component itself, so it keeps a checked reference and does
        // nothing if the button is gone.
        const eng::Ref<PoitionUse> ref(p);
        // The listener must be added before the frame below, in which the button starts and takes
        // up a stored effect through it.
        p->onStart.Add([ref, kind] {
            if (!ref) return;
            switch (kind) {
            case Kind::Hp:
                ref->StartHp();
                break;
            case Kind::Dmg:
                ref->DmgOnStart();
                break;
            case Kind::Crit:
                ref->CritOnStart();
                break;
            // The remaining kind is the dodge potion.
            default:
                ref->MissOnStart();
                break;
            }
        });
        Frame();
        return p;
    }
    // Calls the use operation directly, without the button's clickable state in between, so the
    // operation itself must refuse a drink that is not allowed.
    static void Use(PoitionUse* p, Kind kind) {
        switch (kind) {
        case Kind::Hp:
            p->UseHp();
            break;
        case Kind::Dmg:
            p->UseDmg();
            break;
        case Kind::Crit:
            p->UseCrit();
            break;
        default:
            p->UseMiss();
            break;
        }
    }
    void Give(int id, int n) { inv().AddNoQuestions(id, n); }
    // Closing the game destroys the scene's objects.
    void Close(PoitionUse* p) {
        // After the frame p points to a destroyed object. Tests that go on with the potion build a
        // new button.
        eng::GameObject::Destroy(p->gameObject());
        Frame();
    }
    bool Locked(PoitionUse* p) { return !p->GetComponent<eng::Button>()->interactable; }
    bool Shown(PoitionUse* p) { return p->gameObject()->activeSelf(); }

    EnemyManager* em = nullptr;
    Player* player = nullptr;
};

TEST_F(Potions, CriticalPotionRunsItsTimeAndResumesWhereItStoodAfterAPauseAndARestart) {
    Give(kCrit, 3);
    PoitionUse* b = Button(Kind::Crit, "CritB", kCrit);
    const int before = em->CriticalChance();
    b->UseCrit();
    EXPECT_EQ(em->potionCrit, 30);
    EXPECT_EQ(em->CriticalChance(), before + 30);
    EXPECT_EQ(PoitionUse::Held(kCrit), 2);
    EXPECT_EQ(b->countT->text, "2");
    EXPECT_TRUE(Locked(b));

    RunFor(19.5); // twenty one-second steps
    he_.engine().SendApplicationPause(true);
    // Twenty steps of the 65 seconds are used: 65 - 20 = 45.
    EXPECT_FLOAT_EQ(inv().GetFloat(SaveKey{"CritB"}, 0.0f), 45.0f);
    Close(b);
    EXPECT_EQ(em->potionCrit, 0) << "the effect goes with its button";
    he_.clock().Advance(3600.0); // an hour with the game closed does not count

    b = Button(Kind::Crit, "CritB", kCrit);
    EXPECT_EQ(em->potionCrit, 30);
    EXPECT_TRUE(Locked(b));
    // Of the 60 seconds of effect 20 were spent before the restart, so 40 remain: at 39.8 it still
    // holds and at 40.2 it is over. The lock opens a step later, which 41.4 seconds are enough to
    // pass.
    RunFor(39.8);
    EXPECT_EQ(em->potionCrit, 30);
    RunFor(0.4);
    EXPECT_EQ(em->potionCrit, 0);
    EXPECT_TRUE(Locked(b)) << "the lock outlasts the effect by about a second";
    RunFor(1.2);
    EXPECT_FALSE(Locked(b));
    EXPECT_EQ(static_cast<float>(b->fillImg->fillAmount), 0.0f);
}

// The reload time is 65, yet the effect ends between 59.9 and 60.1 seconds after the drink. With a
// single potion the count is zero from the start, so only the running effect keeps the button on
// screen.
TEST_F(Potions, AFreshUseLocksForSixtyOneStepsAndTheEffectLastsSixtySeconds) {
    Give(kDmg, 1);
    PoitionUse* b = Button(Kind::Dmg, "DpsB", kDmg);
    b->UseDmg();
    RunFor(59.9);
    EXPECT_EQ(em->potionDmg, 50);
    EXPECT_TRUE(Shown(b)) << "the last potion's button stays while its effect runs";
    EXPECT_TRUE(b->passiveCash->activeSelf());
    RunFor(0.2);
    EXPECT_EQ(em->potionDmg, 0);
    EXPECT_FALSE(Shown(b)) << "none left when the effect ends: the button goes";
}

TEST_F(Potions, EachKindAndSizeSetsItsEffectAndOnlyOneEffectOfAKindRunsAtATime) {
    struct Case {
        Kind kind;
        int id;
        bool small, epic;
        int expected;
    };
    const Case cases[] = {
        {Kind::Dmg, kDmg, true, false, 20},   {Kind::Dmg, kDmg, false, false, 50},
        {Kind::Crit, kCrit, true, false, 15}, {Kind::Crit, kCrit, false, false, 30},
        {Kind::Miss, kMiss, true, false, 30}, {Kind::Miss, kMiss, false, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " small " << c.small);
        Give(c.id, 2);
        // Each size needs its own key, such as "102S" and "102B", or the cases would resume each
        // other's stored time.
        const std::string key = std::to_string(c.id) + (c.small ? "S" : "B");
        PoitionUse* a = Button(c.kind, key, c.id, c.small);
        // Has the same item id but the opposite size, so both buttons draw on the same two
        // potions.
        PoitionUse* other = Button(c.kind, key + "-other", c.id, !c.small);
        // Made anew for each case, so a sound from an earlier case cannot satisfy the checks.
        SoundLog sounds;
        Use(a, c.kind);
        // The damage and critical bonuses are fields of the enemy manager, while the dodge bonus
        // is static in PoitionUse and shared by the process.
        const int value = c.kind == Kind::Dmg    ? em->potionDmg
                          : c.kind == Kind::Crit ? em->potionCrit
                                                 : PoitionUse::poitionMiss;
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(sounds.Heard("PotUse"));
        // The other size of the same kind is refused while this one runs, and nothing is taken.
        Use(other, c.kind);
        EXPECT_TRUE(sounds.Heard("Click"));
        // Two were given and one drunk. The refused drink must leave the other one.
        EXPECT_EQ(PoitionUse::Held(c.id), 1);
        // Closing the button also ends its effect; if it went on, the next case of the same kind
        // would be refused.
        Close(a);
        Close(other);
        // Asks for more than the one left, so that the next case with this id starts from none and
        // again ends with one.
        inv().SubItem(c.id, 5);
    }
}

TEST_F(Potions, HealthPotionsHealTheirShareAndEpicWinsOverSmall) {
    struct Case {
        bool small, epic;
        int percent;
    };
    // The last case sets both flags and expects the full 100 percent, so epic is decided before
    // small.
    for (const Case c : {Case{true, false, 20}, Case{false, false, 50}, Case{true, true, 100}}) {
        Give(kHp, 1);
        PoitionUse* b = Button(Kind::Hp, "Hp" + std::to_string(c.percent), kHp, c.small, c.epic, 30.0f);
        // From zero health the result is exactly the share healed, and the upper limit cannot hide
        // a wrong one.
        player->hp = BigAmount(0);
        b->UseHp();
        EXPECT_EQ(player->hp, player->maxHp * c.percent / 100) << c.percent;
        Close(b);
    }
}

TEST_F(Potions, DrinkingWithNoneLeftIsRefusedAndAnEmptyButtonHidesItself) {
    // Nothing was given, so the button hides in its first frame. UseDmg is then called on the
    // hidden button and must refuse by itself.
    PoitionUse* b = Button(Kind::Dmg, "DpsB", kDmg);
    EXPECT_FALSE(Shown(b));
    SoundLog sounds;
    b->UseDmg();
    EXPECT_EQ(em->potionDmg, 0);
    EXPECT_TRUE(sounds.Heard("Click"));

    // A never-used button stores -1 at the first pause and starts Ready the next time.
    Give(kDmg, 1);
    PoitionUse* ready = Button(Kind::Dmg, "DpsS", kDmg, true);
    he_.engine().SendApplicationPause(true);
    // The value -1 stands for a button that is not counting. The rebuilt button must not take it
    // for a rest of time, so it comes up shown and unlocked.
    EXPECT_FLOAT_EQ(inv().GetFloat(SaveKey{"DpsS"}, 0.0f), -1.0f);
    Close(ready);
    ready = Button(Kind::Dmg, "DpsS", kDmg, true);
    EXPECT_TRUE(Shown(ready));
    EXPECT_FALSE(Locked(ready));
    EXPECT_EQ(ready->countT->text, "1");
}

TEST_F(Potions, PotionsStillWaitingForAPlaceCannotBeDrunk) {
    // Fill every inventory place, so the potion goes into the overflow queue.
    for (int p = InventorySaver::kFirstInventoryPlace; p < inv().saveData.savedItems.Count(); ++p)
        inv().AddItem(81, 1, p);
    Give(kDmg, 2);
    // The stored count includes the queued potions, so it is 2 although none of them has a place.
    // The button must not go by this number.
    ASSERT_EQ(inv().saveData.savedCount[kDmg], 2);
    PoitionUse* b = Button(Kind::Dmg, "DpsB", kDmg);
    EXPECT_FALSE(Shown(b));
    // The refused drink takes nothing from the queue either.
    b->UseDmg();
    EXPECT_EQ(em->potionDmg, 0);
    EXPECT_EQ(inv().saveData.savedCount[kDmg], 2);
}

TEST_F(Potions, TheFirstTenthAndFiftiethUseOfAKindUnlockItsAchievementsOverAllItsButtons) {
    std::vector<int> reached;
    // The vector is declared before the listener, so it is destroyed after it and the callback
    // cannot write to a dead vector.
    const eng::ScopedListener listening = AchievementReached().Listen([&](int a) { reached.push_back(a); });
    Give(kHp, 60);
    // The short reload of 6 seconds lets the 6.5 seconds run after each drink reach an unlocked
    // button.
    PoitionUse* small = Button(Kind::Hp, "HpS", kHp, true, false, 6.0f);
    PoitionUse* big = Button(Kind::Hp, "HpB", kHp, false, false, 6.0f);
    // Odd uses go to the small button and even ones to the big one, so each has only 25 uses at
    // the end. The third achievement at 50 can come only from a count they share.
    for (int use = 1; use <= 50; ++use) {
        PoitionUse* b = use % 2 ? small : big;
        b->UseHp();
        RunFor(6.5); // through the cooldown
        if (use == 1) {
            EXPECT_EQ(reached, std::vector<int>({33}));
        } else if (use == 2) {
            // The second use must not report the first achievement again.
            EXPECT_EQ(reached.size(), 1u);
        } else if (use == 11) {
            EXPECT_EQ(reached, std::vector<int>({33, 34}));
        }
    }
    EXPECT_EQ(reached, std::vector<int>({33, 34, 35}));
    EXPECT_EQ(inv().GetInt(TimersKeys::AchievePotHp, 0), 50);
    // The count is kept in a static as well as in the save, and both must agree.
    EXPECT_EQ(PoitionUse::hpAch, 50);
}

TEST_F(Potions, DamagePotionRaisesEveryHitByItsShareOfTheNormalDamage) {
    std::vector<BigAmount> hits;
    Enemy* target = AddTarget();
    target->wasDamaged = [&](const BigAmount& d) { hits.push_back(d); };
    em->accur = 0;
    // With no critical hits, the two recorded hits differ only by the potion.
    gm().critChanceForLevel.assign(30, 0);
    // The stored damage is brought up to date before it is taken as the base for both comparisons.
    em->UpdateDamage();
    const BigAmount base = em->damage;
    Give(kDmg, 1);
    PoitionUse* b = Button(Kind::Dmg, "DpsS", kDmg, true);
    b->UseDmg();
    em->GiveDamage();
    // Goes past the 60 seconds of effect, so the second hit is dealt without the potion.
    RunFor(61.0);
    em->GiveDamage();
    ASSERT_EQ(hits.size(), 2u);
    // The small potion adds 20 percent: a base of 1000 would give 1200.
    EXPECT_EQ(hits[0], base + base * 20 / 100);
    EXPECT_EQ(hits[1], base);
}

TEST_F(Potions, DodgePotionAddsToEveryEnemysMissChanceAndLeavesNoTraceWithItsButton) {
    EnemyDefault* e = AddEnemy();
    Frame();
    const int before = e->MissChance();
    Give(kMiss, 1);
    PoitionUse* b = Button(Kind::Miss, "MissB", kMiss);
    b->UseMiss();
    // The normal dodge potion adds 50 points to the enemy's own chance rather than replacing it.
    EXPECT_EQ(e->MissChance(), before + 50);
    // The battle is left mid-effect: the process-wide bonus goes with the button, the rest is stored.
    Close(b);
    // The bonus is static and would outlive the button, so destroying the button has to set it
    // back.
    EXPECT_EQ(PoitionUse::poitionMiss, 0);
    EXPECT_EQ(e->MissChance(), before);
    Give(kMiss, 1);
    // No pause was sent before the close, so the time resumed here was stored as the button was
    // destroyed.
    b = Button(Kind::Miss, "MissB", kMiss);
    EXPECT_EQ(PoitionUse::poitionMiss, 50) << "resumed from the stored time";
}

TEST_F(Potions, AReloadAfterDeathEndsARunningEffectAndTheButtonDoesNotWriteItBack) {
    Give(kDmg, 2);
    PoitionUse* b = Button(Kind::Dmg, "DpsB", kDmg);
    b->UseDmg();
    RunFor(10.0);
    // Removes the stored times behind the running button's back. The button must treat the missing
    // key as the end of its effect and not store its own count again.
    for (SaveKey key : CombatKeys::kTimerKeys)
        inv().DeleteKey(key);
    // The button notices the missing key at its next one-second step, so a little over a second is
    // enough.
    RunFor(1.1);
    EXPECT_EQ(em->potionDmg, 0);
    EXPECT_FALSE(Locked(b));
    EXPECT_FALSE(b->passiveCash->activeSelf());
    // Deleted again just before the scene goes, as the reload does: the destroyed button keeps out.
    b->UseDmg();
    // The effect is still running when the key goes. Destroying a button normally stores the rest,
    // as the dodge potion's resume shows, so here the missing key has to prevent it.
    RunFor(2.0);
    inv().DeleteKey(SaveKey{"DpsB"});
    Close(b);
    EXPECT_FALSE(inv().HasKey(SaveKey{"DpsB"}));
}

TEST_F(Potions, NothingCountsWhileTheOfferHoldsTheGameAtTimeScaleZero) {
    Give(kCrit, 1);
    PoitionUse* b = Button(Kind::Crit, "CritB", kCrit);
    b->UseCrit();
    eng::GameObject* offer = eng::GameObject::Create("Offer");
    AdPlus* ap = offer->AddComponent<AdPlus>();
    Frame();
    ap->StopTime();
    RunFor(120.0);
    EXPECT_EQ(em->potionCrit, 30);
    // The drink itself took the first step, 65 - 1 = 64; the 120 seconds with time stopped took
    // none.
    EXPECT_NEAR(b->time, 64.0f, 0.01f);
    // Declining the offer must also set time going again, or the potion would never run out.
    ap->OnClickNo();
    RunFor(60.5);
    EXPECT_EQ(em->potionCrit, 0);
}

TEST_F(Potions, TheOfferGrantsOnePotionToAHiddenButtonAndStartsItsCooldown) {
    FakeAdGateway ads;
    Give(kDmg, 1);
    PoitionUse* dmg = Button(Kind::Dmg, "DpsB", kDmg);
    // No critical potion was given, so this button is hidden and the offer has to bring it back.
    PoitionUse* crit = Button(Kind::Crit, "CritB", kCrit);
    ASSERT_FALSE(Shown(crit));
    // The damage potion ran when the game paused, then ended; its stored time is old.
    dmg->UseDmg();
    RunFor(20.0);
    he_.engine().SendApplicationPause(true);
    // Together with the 20 seconds before, this makes 62, past both the effect and the lock, while
    // the save still holds the time written at the pause.
    RunFor(42.0);
    ASSERT_FALSE(Shown(dmg));

    eng::GameObject* offerObj = eng::GameObject::Create("Offer");
    eng::GameObject* yes = eng::GameObject::Create("Yes", offerObj);
    yes->AddComponent<eng::Button>();
    Timer* timer = yes->AddComponentWith<Timer>([](Timer& t) {
        t.namer = "PotionAdTime";
        t.reloadTime = 600.0f;
        t.countdownWHenGameIsOff = true;
    });
    AdPlus* ap = offerObj->AddComponentWith<AdPlus>([&](AdPlus& a) {
        // The order matters: PotionAd::OnClick takes a place in this list, so 1 means the critical
        // button and 0 the damage button.
        a.pot = {dmg, crit};
        a.timer = timer;
    });
    // Chooses what the shared offer will give: a click passes its item id and the button's place
    // on to the offer.
    PotionAd* plus = eng::GameObject::Create("Plus")->AddComponentWith<PotionAd>([&](PotionAd& p) {
        p.id = kCrit;
        p.ap = ap;
    });
    Frame();
    EXPECT_EQ(ap->id, 101) << "the offer's default";
    plus->OnClick(1);
    // Stops time as the open offer does, so that the check of the time scale below proves that
    // accepting it starts the game again.
    ap->StopTime();
    ap->OnClickYes();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(ads.requests, 1);
    EXPECT_TRUE(Shown(crit));
    EXPECT_FALSE(Locked(crit));
    EXPECT_EQ(crit->countT->text, "1");
    EXPECT_TRUE(ap->locked());
    // The offer waits out its cooldown; meanwhile a second yes grants nothing.
    ap->OnClickYes();
    // The second yes came while the offer was locked, so the count stays at one.
    EXPECT_EQ(PoitionUse::Held(kCrit), 1);

    // A potion granted to the damage button does not bring back the effect the old save held.
    PotionAd* plusDmg = eng::GameObject::Create("PlusDmg")->AddComponentWith<PotionAd>([&](PotionAd& p) {
        p.id = kDmg;
        p.ap = ap;
    });
    plusDmg->OnClick(0);
    // Called directly because the offer is still in its cooldown and OnClickYes would grant
    // nothing.
    ap->AddItem();
    EXPECT_TRUE(Shown(dmg));
    // The save still holds a time from the old pause. The granted potion must leave the button
    // ready, neither locked nor with the effect running.
    EXPECT_EQ(em->potionDmg, 0);
    EXPECT_FALSE(Locked(dmg));
}

// Adds a shop pack that gives a health and a damage potion together, with its own cooldown timer.
class PotionPack : public Potions {
  protected:
    ShopAdButtonPotions* Pack() {
        eng::GameObject* obj = eng::GameObject::Create("Pack");
        obj->AddComponent<eng::Button>();
        timer = obj->AddComponentWith<Timer>([](Timer& t) {
            t.namer = "PotionPack";
            t.reloadTime = 3600.0f;
            t.countdownWHenGameIsOff = true;
        });
        noSlots = eng::GameObject::Create("NoSlots");
        // Hidden at first, so that finding it active shows that the pack reported missing places.
        noSlots->SetActive(false);
        effect = eng::GameObject::Create("BuyEffect");
        effect->SetActive(false);
        // Three image parts are made because the icon check reads the child at index 2.
        for (int k = 0; k < 3; ++k)
            eng::GameObject::Create("Part", effect)->AddComponent<eng::Image>();
        ShopAdButtonPotions* pack = obj->AddComponentWith<ShopAdButtonPotions>([&](ShopAdButtonPotions& p) {
            p.timers = {timer};
            p.noSlotsException = noSlots;
            p.buyEffect = effect;
            p.itemIcon = "health-potion";
            p.itemId = {kHp, kDmg};
        });
        Frame();
        return pack;
    }
    // Fills the inventory places from the front with single items and leaves the last `free` ones
    // empty. With n places and free = 2, the loop stops before place n - 2.
    void FillPlacesBut(int free) {
        const int n = inv().saveData.savedItems.Count();
        for (int p = InventorySaver::kFirstInventoryPlace; p < n - free; ++p)
            inv().AddItem(81, 1, p);
    }
    // Counts the requests, which lets a test tell a pack refused before the ad from one refused
    // after it.
    FakeAdGateway ads;
    Timer* timer = nullptr;
    eng::GameObject* noSlots = nullptr;
    eng::GameObject* effect = nullptr;
};

TEST_F(PotionPack, TwoNewPotionsTakeTwoPlacesAndStartTheCooldown) {
    // Neither potion is in the inventory yet, so each needs a place of its own and two are just
    // enough.
    FillPlacesBut(2);
    ShopAdButtonPotions* pack = Pack();
    pack->PressButton();
    EXPECT_EQ(PoitionUse::Held(kHp), 1);
    EXPECT_EQ(PoitionUse::Held(kDmg), 1);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(effect->GetChild(2)->GetComponent<eng::Image>()->sprite, "health-potion");
    EXPECT_TRUE(timer->counting());
    // The second press changes nothing: no potion is added and no further ad is requested.
    pack->PressButton(); // the cooldown runs
    EXPECT_EQ(PoitionUse::Held(kHp), 1);
    EXPECT_EQ(ads.requests, 1);
}

TEST_F(PotionPack, OneFreePlaceServesOnlyWhenOneOfThemIsStackedAndAFullStackRefusesSilently) {
    FillPlacesBut(1);
    ShopAdButtonPotions* pack = Pack();
    // Two new potions need two places and only one is free. The pack is refused as a whole:
    // neither potion is given, no ad is requested and the cooldown does not start.
    pack->PressButton();
    EXPECT_TRUE(noSlots->activeSelf());
    EXPECT_EQ(PoitionUse::Held(kHp) + PoitionUse::Held(kDmg), 0);
    EXPECT_FALSE(timer->counting());
    EXPECT_EQ(ads.requests, 0);

    // A health stack of its own leaves the free place to the damage potion.
    noSlots->SetActive(false);
    // Puts the stack into a place that was already filled, so the number of free places stays at
    // one. The pack then adds to the stack, 3 + 1 = 4, and the damage potion takes the free place.
    inv().AddItem(kHp, 3, InventorySaver::kFirstInventoryPlace);
    pack->PressButton();
    EXPECT_FALSE(noSlots->activeSelf());
    EXPECT_EQ(PoitionUse::Held(kHp), 4);
    EXPECT_EQ(PoitionUse::Held(kDmg), 1);
}

TEST_F(PotionPack, AStackAtTheLargestCountRefusesSilently) {
    // One more potion would overflow the int that counts the stack. The pack must notice this
    // before it requests the ad, and it shows no message about places, since places are not what
    // is missing.
    inv().AddItem(kHp, std::numeric_limits<int>::max(), InventorySaver::kFirstInventoryPlace);
    ShopAdButtonPotions* pack = Pack();
    pack->PressButton();
    EXPECT_FALSE(noSlots->activeSelf());
    EXPECT_EQ(ads.requests, 0);
    // There was room for the damage potion, but the pack gives both potions or none.
    EXPECT_EQ(PoitionUse::Held(kDmg), 0);
}

} // namespace
