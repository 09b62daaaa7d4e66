#include "scenes/BossScene.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "combat/TapArea.hpp"
#include "core/GameManager.hpp"
#include "core/SavePointTimer.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AnimPlaySound.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/Localization.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "frontend/Screen.hpp"
#include "magic/HelperStats.hpp"
#include "platform/engine/Find.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/BattlePotions.hpp"
#include "scenes/Boot.hpp"
#include "scenes/BossPhaseView.hpp"
#include "scenes/EnemyPose.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/HelperCards.hpp"
#include "scenes/UiKit.hpp"
#include "services/MonetizeManager.hpp"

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
    const Screen parts(UiKit::Pieces("battle_pieces")->file(), {obj});
    obj->AddComponentWith<Enemy>([&](Enemy& e) { e.spawnTextTransfrom = parts.Node("Boss/TextAnchor"); });
    auto clips = std::make_shared<const ClipSet>(*def.clips);
    auto* anim = obj->AddComponent<eng::Animator>(clips->controller);
    obj->AddComponent<AnimPlaySound>();
    auto* boss = obj->AddComponentWith<BossPlantera>([&](BossPlantera& b) {
        b.hpBar = hpBar;
        b.atack1part2 = battle::EffectPrefab("SpellPoison", "Spores", "", 1.6f, layers, "poison");
        b.atack2part1 = battle::EffectPrefab("Strike", "BossStrike", "claw-slashes", 0.45f, layers);
        b.healPart = battle::EffectPrefab("Strike", "BossHeal", "heart-plus", 0.8f, layers);
        b.win = win;
    });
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
    BootPersistentObjects(engine, content);
    eng::Engine::BuildScope scope(engine);

    // Single instances the fight relies on; a surviving one makes these remove themselves.
    GameObject* gmObj = GameObject::Create("GM");
    gmObj->tag = "GM";
    gmObj->AddComponent<GameManager>();
    GameObject* hsObj = GameObject::Create("HS");
    hsObj->tag = "HS";
    hsObj->AddComponent<HelperStats>();
    GameObject::Create("MonetizeManager")->AddComponent<MonetizeManager>();
    GameObject* amObj = GameObject::Create("AudioManager");
    amObj->tag = "AM";
    amObj->AddComponentWith<AudioManager>([&](AudioManager& am) { am.sounds = content.sounds(); });

    BossScene& s = *GameObject::Create("BossScene")->AddComponent<BossScene>();
    GameObject* camera = GameObject::Create("Camera");
    camera->transform.localPosition = {-kFieldCenterX, -kFieldCenterY, 0.0f};
    camera->AddComponent<CameraShaker>();
    const Screen ui = UiKit::Screens().Build("boss", camera);
    const std::string root = std::string(kCanvas) + "/";
    auto node = [&ui, root](const std::string& path) { return ui.Node(root + path); };
    auto text = [&ui, root](const std::string& path) { return ui.Get<eng::Text>(root + path); };
    const int language = Localization::CurrentLanguage();
    const StringTable& strings = UiKit::Strings();

    // --- The field and the tap-damage controller. ---
    GameObject* field = node("Field");
    BattleLayers layers{node("Effects")};
    GameObject* tapArea = node("TapArea");
    tapArea->AddComponent<TapArea>();
    s.tapArea = tapArea;
    GameObject* emObj = GameObject::Create("EM");
    emObj->tag = "EM";
    s.em = emObj->AddComponentWith<EnemyManager>([&](EnemyManager& em) {
        em.canvas = node("Numbers");
        em.damageText = battle::DamageNumberPrefab(false);
        em.damageCritText = battle::DamageNumberPrefab(true);
        em.critEffect = battle::EffectPrefab("CritEffect", "CritEffect", "", 0.3f, layers);
        em.numberSpread.keepBelow = node("Hud")->GetComponent<eng::RectTransform>();
    });

    // --- Top bar, health and the panels. ---
    GameObject* hud = node("Hud");
    s.homeButton = node("Hud/HomeButton");
    s.bossName = text("Hud/BossName");
    s.bossHpText = text("Hud/BossBar/BossHp");
    s.phaseText = text("PhaseNote/Text");
    s.hpText = text("HpRow/HpBar/HpText");
    GameObject* hpRow = node("HpRow");
    GameObject* guide = node("Guide");
    GameObject* tapToStart = node("TapToStart");
    s.tapToStart = tapToStart;
    s.victory = node("Victory");
    s.victoryButton = node("Victory/Card/Face/Take");
    s.victory->SetActive(false);
    GameObject* death = node("DeathScreen");
    s.deathPanel = death;
    s.adButtonObject = node("DeathScreen/AdButton");
    s.diamondButtonObject = node("DeathScreen/DiamondButton");
    s.reloadButton = node("DeathScreen/ReloadButton");

    eng::CanvasGroup* fadeGroup = UiKit::FadePanel("SceneFade");
    GameObject* changerObj = GameObject::Create("SceneChanger");
    const eng::Ref<SceneChanger> sceneChanger =
        changerObj->AddComponentWith<SceneChanger>([&](SceneChanger& sc) { sc.cv = fadeGroup; });
    const eng::Ref<MenuButton> menu =
        changerObj->AddComponentWith<MenuButton>([&](MenuButton& m) { m.sc = sceneChanger; });

    GameObject* msObj = GameObject::Create("MS");
    msObj->tag = "MS";
    s.ms = msObj->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
        m.moneyText = text("Hud/Gold/Value");
        m.diamondsText = text("Hud/Diamonds/Value");
    });
    s.deathScreen = GameObject::Create("Death")->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
        d.close = {hud, hpRow, guide, tapToStart, tapArea};
        d.deathScr = death;
        d.ms = s.ms;
        d.keepsEnemy = true;
        d.sc = [sceneChanger](int scene) {
            if (sceneChanger) sceneChanger->FadeTo(scene);
        };
        d.reloadToBattle = node("DeathScreen/ToBattle");
        d.reloadToTitle = node("DeathScreen/ToTitle");
    });
    s.adButton = s.adButtonObject->AddComponentWith<AdButton>([&](AdButton& a) {
        a.timeToDes = 5.0f;
        a.fillCircle = ui.Get<eng::Image>(root + "DeathScreen/AdButton/Ring");
        a.timeText = text("DeathScreen/AdButton/Ring/Time");
        a.ds = s.deathScreen;
        a.buttonDiam = s.diamondButtonObject;
    });
    s.diamondButton = s.diamondButtonObject->AddComponentWith<ReloadByDiam>([&](ReloadByDiam& r) {
        r.ds = s.deathScreen;
        r.ms = s.ms;
        r.textCan = node("DeathScreen/DiamondButton/Can");
        r.textCanNot = node("DeathScreen/DiamondButton/CanNot");
    });

    GameObject* playerObj = GameObject::Create("Player");
    playerObj->tag = "Player";
    s.player = playerObj->AddComponentWith<Player>([&](Player& p) {
        p.hpText = s.hpText;
        p.hpImg = ui.Get<eng::Slider>(root + "HpRow/HpBar");
        p.ds = s.deathScreen;
        p.effectBlock = battle::EffectPrefab("Block", "Block", "", 0.4f, layers);
    });

    // --- The boss. ---
    if (const BossDef* def = content.enemies().boss(); def && def->clips) {
        s.boss =
            AttachBoss(field, *def, layers, ui.Get<eng::Image>(root + "Hud/BossBar/Fill"), s.victory.get());
        s.bossName->text = def->name[static_cast<std::size_t>(language) % def->name.size()];
    }
    node("PhaseNote")->AddComponentWith<BossPhaseView>([&](BossPhaseView& v) {
        v.boss = s.boss;
        v.hpText = s.bossHpText;
        v.phaseText = s.phaseText;
        for (std::size_t k = 0; k < v.rows.size(); ++k)
            v.rows[k] = ui.Get<eng::Image>(root + "Guide/Row" + std::to_string(k));
        v.rowColor = kRowColor;
        v.litColor = kLitColor;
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

    // The hired helpers strike the boss as any enemy.
    node("Helpers")->SetActive(true);
    for (std::size_t k = 0; k < HelperCards::kKinds.size(); ++k) {
        const std::string tile = "Helpers/Helper" + std::to_string(k);
        HelperCards::Parts parts;
        parts.countText = text(tile + "/Level");
        parts.spellRelImg = ui.Get<eng::Image>(root + tile + "/Track/Fill");
        parts.damageText = battle::DamageNumberPrefab(false);
        parts.atackEffect = battle::EffectPrefab("HelperStrike", "HelperStrike",
                                                 HelperCards::kKinds[k].strikeIcon, 0.3f, layers);
        s.helpers[k] = HelperCards::Attach(node(tile), k, parts);
        s.helpers[k]->buys = false;
    }
    s.spells = SpellBar::Build(ui, kCanvas, layers, nullptr, content.spells());

    GameObject* saves = GameObject::Create("AutoSave");
    const eng::Ref<StoreAutoSave> autoSave = saves->AddComponent<StoreAutoSave>();
    saves->AddComponent<SavePointTimer>();
    BattlePotions::Wire(ui, kCanvas, {s.em, s.player, s.ms}, autoSave, content.potions());

    s.planterraWin = s.victory->AddComponentWith<PlanterraWin>(
        [](PlanterraWin& w) { w.setKey = std::string(CombatKeys::BossBeaten.name()); });

    // --- Controls; each asks for a save after it acted. ---
    auto bind = [autoSave](const eng::Ref<GameObject>& obj, std::function<void()> fn) {
        obj->GetComponent<eng::Button>()->onClick.AddListener([autoSave, fn = std::move(fn)] {
            fn();
            if (autoSave) autoSave->SavePP();
        });
    };
    // The first tap challenges the boss; after a continue on the death screen the same curtain lets the
    // fight go on.
    const eng::Ref<Player> player = s.player;
    const eng::Ref<BossPlantera> boss = s.boss;
    bind(s.tapToStart, [player, boss, curtain = s.tapToStart] {
        if (player) player->StartGame();
        if (boss) boss->StartAtack();
        if (curtain) curtain->SetActive(false);
    });
    bind(s.homeButton, [menu] {
        if (menu) menu->GoHome();
    });
    const eng::Ref<AdButton> ad = s.adButton;
    bind(s.adButtonObject, [ad] {
        if (ad) ad->OnClick();
    });
    const eng::Ref<ReloadByDiam> diam = s.diamondButton;
    bind(s.diamondButtonObject, [diam] {
        if (diam) diam->OnClick();
    });
    const eng::Ref<DeathScreen> ds = s.deathScreen;
    bind(s.reloadButton, [ds] {
        if (ds) ds->Reload();
    });
    const eng::Ref<PlanterraWin> win = s.planterraWin;
    bind(s.victoryButton, [win, sceneChanger] {
        PlaySfx("Click");
        if (win) win->Set();
        if (sceneChanger) sceneChanger->FadeTo(1);
    });
}
