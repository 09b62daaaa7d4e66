/*
 * Builds the boss fight and wires its controls. CombatParts gets the scene component and sets up
 * what the battle shares, while AttachBoss makes the boss from its definition; the handles
 * gathered in the scene then feed the phase view, the spell bar and the button handlers. In play
 * the start curtain sets player and boss going, the boss's death hides the fighting controls, and
 * the victory button stores the win before it fades to the battle. Parts are built in dependency
 * order, since later steps copy handles that earlier ones filled.
 */
#include "scenes/BossScene.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AnimPlaySound.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/Localization.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "frontend/Screen.hpp"
#include "platform/engine/Find.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Boot.hpp"
#include "scenes/BossPhaseView.hpp"
#include "scenes/CombatParts.hpp"
#include "scenes/EnemyPose.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/UiKit.hpp"

#include <functional>
#include <memory>
#include <string>

using eng::GameObject;

namespace {

constexpr const char* kCanvas = "BossCanvas";
// The guide's rows light up in this colour while their phase runs.
constexpr eng::Color kRowColor{0.16f, 0.17f, 0.31f, 0.95f};
constexpr eng::Color kLitColor{0.2f, 0.55f, 0.35f, 0.95f};

// The boss, its record and its animations: the spores, the strike and the heal come from its clips'
// events; its pose follows the clip it plays.
BossPlantera* AttachBoss(GameObject* field, const BossDef& def, const BattleLayers& layers, eng::Image* hpBar,
                         GameObject* win) {
    GameObject* obj = battle::BossFigure(def, field, {BossScene::kFieldCenterX, BossScene::kFieldCenterY});
    // Wraps the finished figure as a Screen, so its nodes can be looked up by path, starting at
    // the name "Boss".
    const Screen parts(UiKit::Pieces("battle_pieces")->file(), {obj});
    obj->AddComponentWith<Enemy>([&](Enemy& e) { e.spawnTextTransfrom = parts.Node("Boss/TextAnchor"); });
    // One copy of the definition's clips serves both the animator, through its controller, and
    // EnemyPose below. The shared pointer lets the pose hold the set after this function returns.
    auto clips = std::make_shared<const ClipSet>(*def.clips);
    auto* anim = obj->AddComponent<eng::Animator>(clips->controller);
    obj->AddComponent<AnimPlaySound>();
    auto* boss = obj->AddComponentWith<BossPlantera>([&](BossPlantera& b) {
        b.hpBar = hpBar;
        b.atack1part2 = battle::EffectPrefab("SpellPoison", "Spores", "", 1.6f, layers, "poison");
        b.atack2part1 = battle::EffectPrefab("Strike", "BossStrike", "claw-slashes", 0.45f, layers);
        b.healPart = battle::EffectPrefab("HelperHeal", "BossHeal", "", 1.1f, layers, "helper_heal");
        b.win = win;
    });
    // The animator's handlers outlive this function, so they hold a Ref and test it; an event that
    // arrives once the boss is gone does nothing.
    const eng::Ref<BossPlantera> ref(boss);
    anim->AddEventHandler("InstPartAtack1", [ref] {
        if (ref) ref->InstPartAtack1();
    });
    anim->AddEventHandler("InstPartAtack2", [ref] {
        if (ref) ref->InstPartAtack2();
    });
    anim->AddEventHandler("IncreaseHp", [ref] {
        if (ref) ref->IncreaseHp();
    });
    obj->AddComponentWith<EnemyPose>([&](EnemyPose& p) {
        p.clips = clips;
        p.animator = anim;
        p.picture = parts.Get<eng::Image>("Boss/Picture");
        p.tint = battle::ToColor(def.tint);
    });
    return boss;
}

} // namespace

BossScene* BossScene::Find() {
    return eng::FindObjectOfType<BossScene>();
}

void BossScene::Build(eng::Engine& engine, const ContentRegistry& content) {
    // The surviving objects are made first, in a build scope of their own that closes before this
    // scene's opens.
    BootPersistentObjects(engine, content);
    eng::Engine::BuildScope scope(engine);

    CombatParts::SingleInstances(content);

    // Created ahead of CombatParts, which takes the component by reference to fill the handles
    // both fights share. Handles such as tapArea and player are not assigned in this function.
    BossScene& s = *GameObject::Create("BossScene")->AddComponent<BossScene>();
    CombatParts fight(content, "boss", kCanvas, s);
    const Screen& ui = fight.ui();
    auto node = [&fight](const std::string& path) { return fight.Node(path); };
    auto text = [&fight](const std::string& path) { return fight.Text(path); };
    const BattleLayers& layers = fight.layers();
    const int language = Localization::CurrentLanguage();
    const StringTable& strings = UiKit::Strings();

    // --- The field and the tap-damage controller. ---
    GameObject* field = node("Field");
    // Has to come before the next line reads tapArea; that pointer later goes to the death screen
    // and to HideAll.
    fight.TapDamage("Hud");
    GameObject* tapArea = s.tapArea.get();

    // --- Top bar, health and the panels. ---
    GameObject* hud = node("Hud");
    s.homeButton = node("Hud/HomeButton");
    s.bossName = text("Hud/BossName");
    s.bossHpText = text("Hud/BossBar/BossHp");
    s.phaseText = text("PhaseNote/Text");
    GameObject* hpRow = node("HpRow");
    GameObject* guide = node("Guide");
    GameObject* tapToStart = node("TapToStart");
    s.tapToStart = tapToStart;
    s.victory = node("Victory");
    s.victoryButton = node("Victory/Card/Face/Take");
    s.victory->SetActive(false);

    fight.SceneFade();
    // These two are references into the local `fight`, which ends with Build. The handlers below
    // capture them by value and so keep Refs of their own.
    const eng::Ref<SceneChanger>& sceneChanger = fight.sceneChanger();
    const eng::Ref<MenuButton>& menu = fight.menu();
    fight.Money();
    fight.Death({hud, hpRow, guide, tapToStart, tapArea}, true);
    fight.AddPlayer();

    // --- The boss. ---
    if (const BossDef* def = content.enemies().boss(); def && def->clips) {
        // Without a boss definition, or without its clips, s.boss stays empty and the scene is
        // still built: the phase view, the death listener and the start tap each test for it.
        s.boss = AttachBoss(field, *def, layers, fight.Get<eng::Image>("Hud/BossBar/Fill"), s.victory.get());
        // The remainder keeps the index inside the list of names: with two names, language 2 takes
        // name 0.
        s.bossName->text = def->name[static_cast<std::size_t>(language) % def->name.size()];
    }
    node("PhaseNote")->AddComponentWith<BossPhaseView>([&](BossPhaseView& v) {
        v.boss = s.boss;
        v.hpText = s.bossHpText;
        v.phaseText = s.phaseText;
        for (std::size_t k = 0; k < v.rows.size(); ++k)
            v.rows[k] = fight.Get<eng::Image>("Guide/Row" + std::to_string(k));
        v.rowColor = kRowColor;
        v.litColor = kLitColor;
        // BossPhaseView indexes the captions with the phase number, so this order must follow
        // BossPlantera::Phase, from waiting to dead.
        const std::array<const char*, 6> keys{"boss_phase_waiting", "boss_phase_open",   "boss_phase_spores",
                                              "boss_phase_asleep",  "boss_phase_waking", "boss_phase_dead"};
        for (std::size_t k = 0; k < keys.size(); ++k)
            v.captions[k] = strings.Get(keys[k], language);
    });

    // When it falls, the fighting controls go; the victory panel follows.
    GameObject* hideObj = GameObject::Create("HideOnWin");
    const eng::Ref<HideAll> hideAll = hideObj->AddComponentWith<HideAll>([&](HideAll& h) {
        h.close = {tapArea,         node("SpellsLeft"), node("SpellsRight"),
                   node("Potions"), node("Helpers"),    tapToStart};
    });
    if (s.boss)
        s.listeners.push_back(s.boss->died.Listen([hideAll] {
            if (hideAll) hideAll->Hide();
        }));

    // The hired helpers strike and heal as in the battle.
    fight.Helpers();
    s.spells = SpellBar::Build(ui, kCanvas, layers, nullptr, content.spells());
    // Needs the player, so it has to stay after AddPlayer.
    s.spells.BindWard(s.player, fight.Node("HpRow/Ward"));

    fight.Saves(content.potions());

    s.planterraWin = s.victory->AddComponentWith<PlanterraWin>(
        [](PlanterraWin& w) { w.setKey = std::string(CombatKeys::BossBeaten.name()); });

    // --- Controls; each asks for a save after it acted. ---
    auto bind = [&fight](const eng::Ref<GameObject>& obj, std::function<void()> fn) {
        fight.Bind(obj, std::move(fn));
    };
    // The first tap challenges the boss; after a continue on the death screen the same curtain lets the
    // fight go on.
    const eng::Ref<Player> player = s.player;
    const eng::Ref<BossPlantera> boss = s.boss;
    // The handler works on its own Refs, not on the scene. A missing player or boss is skipped and
    // the curtain still goes away.
    bind(s.tapToStart, [player, boss, curtain = s.tapToStart] {
        if (player) player->StartGame();
        if (boss) boss->StartAtack();
        if (curtain) curtain->SetActive(false);
    });
    bind(s.homeButton, [menu] {
        if (menu) menu->GoHome();
    });
    fight.BindDeath();
    const eng::Ref<PlanterraWin> win = s.planterraWin;
    // The win is set before the fade starts, while this scene and its PlanterraWin are still
    // there. Scene 1 is the battle, BattleScene::kIndex.
    bind(s.victoryButton, [win, sceneChanger] {
        PlaySfx("Click");
        if (win) win->Set();
        if (sceneChanger) sceneChanger->FadeTo(1);
    });
}
