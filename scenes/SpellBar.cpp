/*
 * Puts the battle spells on their buttons and prepares the effects they throw. For each column
 * Build sorts the spells, gives each used slot a timer and lets AddSpell attach the component that
 * fits the spell's kind. AddSpell also returns a cast function, and a tap starts the cooldown only
 * if that function reports success. The demonic call skips the buttons and goes to the spawner as
 * a prefab. BindWard has to follow Build once the player exists, while BindBook works on the place
 * buttons and needs no bar.
 */
#include "scenes/SpellBar.hpp"

#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "magic/InstantiateSkill.hpp"
#include "magic/MagicScene.hpp"
#include "magic/SkillApathy.hpp"
#include "magic/SkillBurst.hpp"
#include "magic/SkillDropdone.hpp"
#include "magic/SkillPassiveUltimate.hpp"
#include "magic/SkillPoisonSplash.hpp"
#include "magic/SkillRain.hpp"
#include "magic/SkillSharp.hpp"
#include "magic/SkillUltimate.hpp"
#include "magic/StarFall.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "progression/WhiteReborn.hpp"

#include <algorithm>
#include <memory>

namespace {

using Kind = CastSpellDef::Kind;
// Slots in one column, not in total. A column shows at most this many spells; those sorted behind
// the sixth get no button.
constexpr int kSlots = 6;
constexpr int kBookScene = 10; // the place whose button opens the spell book

// `particles`: the emitter the effect throws, if any.
eng::Prefab Effect(const std::string& node, float seconds, const BattleLayers& layers,
                   const std::string& particles = "") {
    return battle::EffectPrefab(node, node, "", seconds, layers, particles);
}

// A burst's effect: its clip strikes at the content's moments and removes the effect at its end.
eng::Prefab BurstPrefab(const CastSpellDef& c, const std::string& node, const BattleLayers& layers) {
    // The controller is made once per prefab and shared by the copies built from it, which is why
    // it is held as a shared pointer to const below.
    auto clips = std::make_shared<eng::AnimatorController>();
    eng::AnimationClip clip;
    clip.name = "Burst";
    clip.length = c.length;
    // With hit times 0.3 and 0.6 and a length of 1.0, the clip strikes at 0.3 and 0.6 and removes
    // the effect at 1.0.
    for (float t : c.hitTimes)
        clip.events.push_back(eng::AnimationEvent{t, "GiveDamage", {}, 0.0f, 0});
    clip.events.push_back(eng::AnimationEvent{c.length, "Destroy", {}, 0.0f, 0});
    clips->clips.push_back(clip);
    clips->states.push_back(eng::AnimatorState{"Burst", 0, 1.0f});
    clips->defaultState = 0;
    const std::shared_ptr<const eng::AnimatorController> controller = clips;
    // A backstop in case the clip never reaches its end (the scene closes first, the effect is hidden).
    const eng::Prefab piece = Effect(node, c.length + 5.0f, layers);
    // The prefab is built long after this function has returned, so the lambda holds copies of the
    // piece, the controller and the spell.
    return eng::Prefab{node, [piece, controller, c](eng::GameObject* parent) {
                           eng::GameObject* obj = piece.build(parent);
                           auto* burst = obj->AddComponentWith<SkillBurst>([&](SkillBurst& b) {
                               b.name = c.key;
                               b.damageMult = c.table;
                               b.damageText = battle::DamageNumberPrefab(false);
                           });
                           auto* anim = obj->AddComponent<eng::Animator>(controller);
                           const eng::Ref<SkillBurst> ref(burst);
                           // The two handler names must equal the event names written into the
                           // clip above; they are matched as text, so the compiler will not notice
                           // a difference.
                           anim->AddEventHandler("GiveDamage", [ref] {
                               if (ref) ref->GiveDamage();
                           });
                           anim->AddEventHandler("Destroy", [ref] {
                               if (ref) ref->Destroy();
                           });
                           return obj;
                       }};
}

// Has no clip to end it, unlike a burst, and is given a duration of 600 seconds. The layers are
// captured by value too, because the embers are added when the prefab is built.
eng::Prefab DemonicCallPrefab(const CastSpellDef& c, const BattleLayers& layers) {
    const eng::Prefab piece = Effect("SpellDemonicCall", 600.0f, layers);
    return eng::Prefab{"SpellDemonicCall", [piece, c, layers](eng::GameObject* parent) {
                           eng::GameObject* obj = piece.build(parent);
                           // The fire, its first child, throws the embers the burning stops.
                           if (obj->childCount() > 0)
                               battle::AddParticles(obj->GetChild(0), "demonic_call", layers);
                           obj->AddComponentWith<SkillPassiveUltimate>([&](SkillPassiveUltimate& u) {
                               u.damage = c.table;
                               u.damageText = battle::DamageNumberPrefab(false);
                           });
                           return obj;
                       }};
}

// An id not listed gets the "SpellRip" node, so a new burst spell with its own picture needs a
// line here.
std::string BurstNode(const std::string& id) {
    if (id == "excalibur") return "SpellExcalibur";
    if (id == "flash") return "SpellFlash";
    if (id == "white_nova") return "SpellWhiteNova";
    return "SpellRip";
}

// Adds the casting component of `c` to its button; returns it and the cast to bind.
std::pair<eng::Component*, std::function<bool()>> AddSpell(eng::GameObject* slot, const CastSpellDef& c,
                                                           const BattleLayers& layers) {
    const eng::Prefab number = battle::DamageNumberPrefab(false);
    // Sets what the damage spells have in common. Apathy, the revival and the burst do not go
    // through it, so the ones that need an effect parent set it themselves.
    auto common = [&](DamageSpell& s) {
        s.damageText = number;
        s.effectParent = layers.effects;
    };
    // Each casting case returns its component with a cast function. That function holds a Ref and
    // gives false when the component is gone, so a late tap neither casts nor starts the cooldown.
    switch (c.kind) {
    case Kind::Rain: {
        auto* s = slot->AddComponentWith<SkillRain>([&](SkillRain& r) {
            common(r);
            r.damageMult = c.table;
            r.rain = Effect("SpellRain", 9.4f, layers, "rain");
        });
        return {s, [ref = eng::Ref<SkillRain>(s)] { return ref && ref->StartRain(); }};
    }
    case Kind::Arrows: {
        auto* s = slot->AddComponentWith<SkillDropdone>([&](SkillDropdone& r) {
            common(r);
            r.damageMult = c.table;
            r.arrows = Effect("SpellArrows", 2.0f, layers, "arrows");
        });
        return {s, [ref = eng::Ref<SkillDropdone>(s)] { return ref && ref->StartArrows(); }};
    }
    case Kind::StarFall: {
        auto* s = slot->AddComponentWith<StarFall>([&](StarFall& r) {
            common(r);
            r.damageMult = c.table;
            // The stars fall for the 20 s of the spell; it stops them.
            r.effect = Effect("SpellStars", 21.5f, layers, "stars");
        });
        return {s, [ref = eng::Ref<StarFall>(s)] { return ref && ref->StartRain(); }};
    }
    case Kind::Wounds: {
        auto* s = slot->AddComponentWith<SkillSharp>([&](SkillSharp& r) {
            common(r);
            r.damageMult = c.table;
            r.effect = Effect("SpellWounds", 0.8f, layers);
        });
        return {s, [ref = eng::Ref<SkillSharp>(s)] { return ref && ref->StartSharp(); }};
    }
    case Kind::Poison: {
        auto* s = slot->AddComponentWith<SkillPoisonSplash>([&](SkillPoisonSplash& r) {
            common(r);
            r.stat = c.table;
            // The cloud stays while the poison works; the spell stops it.
            r.poisonPart = Effect("SpellPoison", 10.0f, layers, "poison");
            r.atackEff = Effect("SpellPoisonHit", 0.6f, layers, "poison_hit");
        });
        return {s, [ref = eng::Ref<SkillPoisonSplash>(s)] { return ref && ref->StartPoison(); }};
    }
    case Kind::DeathMark: {
        auto* s = slot->AddComponentWith<SkillUltimate>([&](SkillUltimate& r) {
            common(r);
            r.damageMult = c.table;
            r.effect = Effect("SpellDeathCast", 0.8f, layers, "death_cast");
            r.mark = Effect("SpellMark", 4.0f, layers, "mark");
            r.splashPart = Effect("SpellDetonation", 1.0f, layers, "detonation");
        });
        return {s, [ref = eng::Ref<SkillUltimate>(s)] { return ref && ref->StartAtack(); }};
    }
    case Kind::Apathy: {
        // The effect has to last as long as the longest time in the table: times of 3, 5 and 8
        // give 8 seconds. The table must hold at least one entry, as the result of max_element is
        // dereferenced.
        const int longest = *std::max_element(c.table.begin(), c.table.end());
        auto* s = slot->AddComponentWith<SkillApathy>([&](SkillApathy& r) {
            r.name = c.key;
            r.time = c.table;
            r.effect = Effect("SpellApathy", static_cast<float>(longest), layers);
            r.effectParent = layers.effects;
        });
        return {s, [ref = eng::Ref<SkillApathy>(s)] { return ref && ref->StartApathy(); }};
    }
    case Kind::Revival: {
        // The ward needs the player, which the scene makes after the spells: BindWard gives it.
        if (InventorySaver::Store().GetInt(SaveKey{c.key}, 0) == 0) slot->SetActive(false);
        // Added even when the slot was hidden just above, so BindWard finds the component either
        // way.
        auto* s = slot->AddComponent<WhiteReborn>();
        return {s, [ref = eng::Ref<WhiteReborn>(s)] { return ref && ref->UseUlt(); }};
    }
    case Kind::Burst: {
        // This component only brings the effect out; the damage table travels inside the prefab,
        // on its SkillBurst.
        auto* s = slot->AddComponentWith<InstantiateSkill>([&](InstantiateSkill& r) {
            r.name = c.key;
            r.range = true;
            r.effect = BurstPrefab(c, BurstNode(c.id), layers);
            r.effectParent = layers.effects;
        });
        return {s, [ref = eng::Ref<InstantiateSkill>(s)] { return ref && ref->Inst(); }};
    }
    case Kind::DemonicCall:
        break;
    }
    // The cast function is empty here, and calling it would throw std::bad_function_call. Build
    // keeps the demonic call out of the columns, so it never reaches a button.
    return {nullptr, {}};
}

} // namespace

// Compares the content id, not the save key. The pointer leads into `buttons`, so it is valid only
// while the bar lives and that vector is unchanged. The demonic call and spells left without a
// slot give nullptr.
const SpellButton* SpellBar::Find(const std::string& id) const {
    for (const SpellButton& b : buttons)
        if (b.id == id) return &b;
    return nullptr;
}

SpellBar SpellBar::Build(const Screen& ui, const std::string& canvasPath, const BattleLayers& layers,
                         EnemySpawner* spawner, const SpellContent& content) {
    const InventorySaver& inv = InventorySaver::Store();
    SpellBar bar;
    // Needs both the spell in the content and a spawner; when either is missing, the spawner's
    // effect is left alone.
    if (const CastSpellDef* call = content.FindCast(Kind::DemonicCall); call && spawner)
        spawner->ultEffect = DemonicCallPrefab(*call, layers);

    for (const bool white : {true, false}) {
        const std::string column = canvasPath + (white ? "/SpellsLeft/" : "/SpellsRight/");
        // Learned spells take the first places, so the column has no gaps.
        std::vector<const CastSpellDef*> casts;
        // Holds pointers into `content.casts`, so sorting moves no spell data and the content
        // keeps its own order.
        for (const CastSpellDef& c : content.casts)
            if (c.kind != Kind::DemonicCall && c.white == white) casts.push_back(&c);
        // The stable sort keeps the content's order within each group: A unlearned, B learned, C
        // learned becomes B, C, A.
        std::stable_sort(casts.begin(), casts.end(), [&inv](const CastSpellDef* a, const CastSpellDef* b) {
            // The star fall counts as learned whatever the save says; the others need a stored
            // level above 0.
            auto learned = [&inv](const CastSpellDef* c) {
                return c->kind == Kind::StarFall || inv.GetInt(SaveKey{c->key}, 0) > 0;
            };
            // True only for a learned spell against an unlearned one. Two of the same group
            // compare as equal, which the sort requires for a valid order.
            return learned(a) && !learned(b);
        });
        for (int i = 0; i < kSlots; ++i) {
            const std::string path = column + "Slot" + std::to_string(i);
            eng::GameObject* slot = ui.Node(path);
            // Fewer spells than slots: the remaining places are hidden and get neither a timer nor
            // a spell.
            if (static_cast<std::size_t>(i) >= casts.size()) {
                slot->SetActive(false);
                continue;
            }
            const CastSpellDef& c = *casts[static_cast<std::size_t>(i)];
            // Cards are looked up by the save key, not by the id. Without a card the icon of the
            // screen file stays.
            if (const SpellCardDef* card = content.FindCard(c.key))
                ui.Get<eng::Image>(path + "/Icon")->sprite = card->icon;
            Timer* timer = slot->AddComponentWith<Timer>([&](Timer& t) {
                t.namer = c.timer;
                t.reloadTime = c.cooldown;
                t.skill = true;
                t.img = ui.Get<eng::Image>(path + "/Cooldown");
            });
            auto [spell, cast] = AddSpell(slot, c, layers);
            const eng::Ref<Timer> timerRef(timer);
            // `cast = cast` makes a copy for the listener, as C++17 does not allow a structured
            // binding to be captured by name. The timer starts after the cast and only when it
            // returned true, so a refused cast costs no cooldown.
            slot->GetComponent<eng::Button>()->onClick.AddListener([cast = cast, timerRef] {
                if (cast() && timerRef) timerRef->SetTime();
            });
            // The component is stored under its base type; BindWard casts it back to reach the
            // ward.
            bar.buttons.push_back({c.id, c.kind, slot, timerRef, spell});
        }
    }
    return bar;
}

// Hides the mark at first, then gives the same one to the player and to the ward. Either argument
// may be empty. Without a revival button in the bar, the player still gets its mark.
void SpellBar::BindWard(const eng::Ref<Player>& player, eng::GameObject* mark) const {
    if (mark) mark->SetActive(false);
    if (player) player->rebornObj = mark;
    for (const SpellButton& b : buttons)
        if (b.kind == Kind::Revival)
            if (auto* ward = dynamic_cast<WhiteReborn*>(b.spell.get())) {
                ward->player = player;
                ward->reborn = mark;
            }
}

void SpellBar::BindBook(const std::vector<PlaceButton>& places, const eng::Ref<SceneChanger>& sc) {
    for (const PlaceButton& p : places) {
        // Leaves the other places with the listeners they already have.
        if (p.scene != kBookScene || !p.button) continue;
        auto* magic = p.button->AddComponentWith<MagicScene>([&](MagicScene& m) {
            // The scene change is passed as a function, and the changer inside it is tested when
            // the book is opened, not now.
            m.sc = [sc](int scene) {
                if (sc) sc->FadeTo(scene);
            };
        });
        auto* button = p.button->GetComponent<eng::Button>();
        // Must come before the new listener: anything bound earlier would otherwise run as well
        // and could change the scene without going through MagicScene. For the same reason call
        // BindBook after the place buttons have been wired.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([ref = eng::Ref<MagicScene>(magic)] {
            PlaySfx("Click");
            if (ref) ref->ChangeScene();
        });
    }
}
