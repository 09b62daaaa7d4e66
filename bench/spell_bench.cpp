// Cost of a battle frame with spells running: the tap-damage controller, an enemy taking the hits, and
// the downpour, the arrows, the star fall, the poison and the death mark all in flight at once, their
// floating numbers included. Spells are cast again as they end, so every frame carries their routines.
#include "combat/DamageText.hpp"
#include "magic/MagicKeys.hpp"
#include "magic/SkillDropdone.hpp"
#include "magic/SkillPoisonSplash.hpp"
#include "magic/SkillRain.hpp"
#include "magic/SkillUltimate.hpp"
#include "magic/StarFall.hpp"
#include "tests/combat/CombatScene.hpp"

#include <benchmark/benchmark.h>

namespace {

eng::Prefab Number() {
    return eng::Prefab{"Number", [](eng::GameObject* parent) {
                           eng::GameObject* obj = eng::GameObject::Create("Number", parent);
                           obj->AddComponent<DamageText>();
                           eng::GameObject::Destroy(obj, 0.9f);
                           return obj;
                       }};
}

template <class S> S* Spell(const std::function<void(S&)>& configure) {
    return eng::GameObject::Create("Spell")->AddComponentWith<S>([&](S& s) {
        s.damageText = Number();
        configure(s);
    });
}

void BM_FrameWithSpellsRunning(benchmark::State& state) {
    CombatScene scene;
    for (SaveKey k : {MagicKeys::BloodyDownpour, MagicKeys::PhantomArrows, MagicKeys::PoisonSplash,
                      MagicKeys::DeathMark, MagicKeys::Skill5})
        scene.inv().SetInt(k, 1);
    EnemyManager* em = scene.AddEnemyManager();
    Enemy* target = scene.AddTarget();
    target->wasDamaged = [](const BigAmount&) {};
    auto* rain = Spell<SkillRain>([](SkillRain& s) { s.damageMult = {0, 40}; });
    auto* arrows = Spell<SkillDropdone>([](SkillDropdone& s) { s.damageMult = {0, 60}; });
    auto* stars = Spell<StarFall>([](StarFall& s) { s.damageMult = {30, 45}; });
    auto* poison = Spell<SkillPoisonSplash>([](SkillPoisonSplash& s) { s.stat = {0, 70}; });
    auto* mark = Spell<SkillUltimate>([](SkillUltimate& s) { s.damageMult = {0, 20}; });
    scene.Frame();
    em->damage = BigAmount::Parse("123456789012345678901234567890");
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Every spell again once its volley is over (counted in frames of 1/60 s).
        if (frames % 540 == 0) rain->StartRain();
        if (frames % 120 == 0) arrows->StartArrows();
        if (frames % 1200 == 0) stars->StartRain();
        if (frames % 480 == 0) poison->StartPoison();
        if (frames % 240 == 0) mark->StartAtack();
        em->AntiClicker();
        scene.Frame();
        ++frames;
    }
    state.counters["routines"] =
        static_cast<double>(rain->routineCount() + arrows->routineCount() + stars->routineCount() +
                            poison->routineCount() + mark->routineCount());
}
BENCHMARK(BM_FrameWithSpellsRunning);

} // namespace
