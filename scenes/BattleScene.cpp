#include "scenes/BattleScene.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/AdurrencyMainGame.hpp"
#include "core/CurrencyViewer.hpp"
#include "core/InventorySaver.hpp"
#include "core/KeyShower.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "frontend/Screen.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "progression/NewLevelShow.hpp"
#include "progression/PendingRegard.hpp"
#include "progression/ResetConfirm.hpp"
#include "progression/SkillPointShow.hpp"
#include "progression/UpStatsOnPointDown.hpp"
#include "progression/UpgradeButtonState.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CombatParts.hpp"
#include "scenes/CurrencySummary.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/PlaceBar.hpp"
#include "scenes/SettingsPanel.hpp"
#include "scenes/UiKit.hpp"
#include "world/DayNightSystem.hpp"
#include "world/MapChanger.hpp"
#include "world/MapDay.hpp"

#include <functional>
#include <string>

namespace {

using eng::GameObject;

} // namespace

BattleScene* BattleScene::Find() {
    return eng::FindObjectOfType<BattleScene>();
}

void BattleScene::Build(eng::Engine& engine, const ContentRegistry& content) {
    BootPersistentObjects(engine, content);
    eng::Engine::BuildScope scope(engine);
    const MapContent& maps = content.maps();
    const EnemyContent& enemies = content.enemies();

    CombatParts::SingleInstances(content);

    const MapDef& map = maps.Map(InventorySaver::Store().GetInt(CombatKeys::Map, 0));

    GameObject* sceneObj = GameObject::Create("BattleScene");
    BattleScene& s = *sceneObj->AddComponent<BattleScene>();

    CombatParts fight(content, "battle", "BattleCanvas", s);
    const Screen& ui = fight.ui();
    auto node = [&fight](const std::string& path) { return fight.Node(path); };
    auto text = [&fight](const std::string& path) { return fight.Text(path); };
    // Day and night: the map's background for the phase, the sky colour, the light and the stars,
    // the sun or the moon; the clock's fader over everything.
    node("Background/Bands")->AddComponentWith<MapChanger>([&](MapChanger& m) {
        for (const MapDef& each : maps.maps()) {
            m.backGroundsDay.push_back(
                {battle::ToColor(each.backgroundDay.top), battle::ToColor(each.backgroundDay.bottom)});
            m.backGroundsNight.push_back(
                {battle::ToColor(each.backgroundNight.top), battle::ToColor(each.backgroundNight.bottom)});
        }
        m.backGround = node("Background/Bands");
    });
    fight.camera()->AddComponentWith<DayNightSystem>([&](DayNightSystem& d) {
        d.dayLightC = battle::ToColor(map.dayLightC);
        d.daySkyC = battle::ToColor(map.daySkyC);
        d.nightLightC = battle::ToColor(map.nightLightC);
        d.nightSkyC = battle::ToColor(map.nightSkyC);
        d.lights = {ui.Get<eng::Image>("BattleCanvas/Light")};
        d.starsPart = node("Background/Stars");
        d.cam = ui.Get<eng::Image>("BattleCanvas/Background/Sky");
    });
    node("Background/Celestial")->AddComponentWith<MapDay>([](MapDay& m) { m.nightSpr = "moon"; });
    ui.Node("DayNightCanvas/DayNightFade")->tag = "DNF";

    // --- The field: spawner, enemies, effects, numbers and the tap area over them. ---
    GameObject* field = node("Field");
    const BattleLayers& layers = fight.layers();

    GameObject* esObj = GameObject::Create("ES", field);
    {
        auto* rt = esObj->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->sizeDelta = {10, 10};
        rt->SetAnchoredPosition({kFieldCenterX, kFieldCenterY});
    }
    esObj->tag = "ES";
    s.spawner = esObj->AddComponentWith<EnemySpawner>([&](EnemySpawner& es) {
        for (const MapDef& m : maps.maps())
            es.enemiesOnLevel.push_back(battle::MapEntry(enemies, m, layers));
        es.passiveEnemies = battle::PassiveEnemies(enemies, maps, layers);
    });
    s.spells = SpellBar::Build(ui, "BattleCanvas", layers, s.spawner.get(), content.spells());
    // The first enemy stands in the scene; the spawner brings the ones after it.
    if (const EnemyDef* first = map.enemies.empty() ? nullptr : enemies.FindEnemy(map.enemies.front()))
        eng::Instantiate(battle::EnemyPrefab(*first, layers), esObj->position(), field);

    fight.TapDamage("NoticeBand");
    GameObject* tapArea = s.tapArea.get();

    // --- Top bar: home, counters, pause and rest. ---
    GameObject* hud = node("Hud");
    s.homeButton = node("Hud/HomeButton");
    s.goldText = text("Hud/Gold/Value");
    s.diamondsText = text("Hud/Diamonds/Value");
    s.pauseButton = node("Hud/PauseButton");
    s.restButton = node("Hud/RestButton");
    eng::Text* mobsText = text("Hud/RestButton/Kills");
    GameObject* restAd = node("Hud/RestButton/AdIcon");
    eng::Text* restLocked = text("Hud/Locked");
    eng::Text* restForAd = text("Hud/ForAd");
    s.levelText = text("Hud/LevelBadge/Level");
    auto* expBar = ui.Get<eng::Slider>("BattleCanvas/Hud/ExpBar");
    s.expText = text("Hud/ExpBar/ExpText");
    GameObject* hpRow = node("HpRow");
    GameObject* placesBar = node("PlacesBar");

    // --- Upgrade panel. ---
    GameObject* upObj = GameObject::Create("UpgradeManager");
    GameObject* panel = node("UpgradePanel");
    s.upgradePanel = panel;
    s.pointsText = text("UpgradePanel/Points");
    std::array<eng::Text*, 4> now{}, next{}, lvl{};
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::string row = "UpgradePanel/Track" + std::to_string(i) + "/";
        lvl[i] = text(row + "Level");
        now[i] = text(row + "Now");
        next[i] = text(row + "Next");
        s.upgradeButtons[i] = node(row + "Up");
    }
    s.resetButton = node("UpgradePanel/ResetButton");
    s.resetQuestion = node("ResetQuestion");
    s.resetYes = node("ResetQuestion/Card/Face/Yes");
    s.resetNo = node("ResetQuestion/Card/Face/No");
    eng::Text* resetText = text("UpgradePanel/ResetButton/ResetPoints");
    s.skillPointsText = text("UpgradePanel/SpellPoints/Value");
    auto* spellPoints = s.skillPointsText->gameObject()->AddComponentWith<SkillPointShow>(
        [&](SkillPointShow& sp) { sp.one = s.skillPointsText; });

    // --- The start control, the level-up notice, rest, pause and the death screen. ---
    GameObject* tapToStart = node("TapToStart");
    s.tapToStart = tapToStart;
    // The level-up panel: the notice in the band for every level, the card over the battle for a
    // level whose reward gives items or a message.
    GameObject* notice = node("NoticeBand/NewLevel");
    s.levelUpNotice = notice;
    s.levelReward = node("LevelReward");
    s.takeReward = node("LevelReward/Card/Face/Take");
    const std::string rewardCard = "LevelReward/Card/Face/";
    s.newLevelShow = notice->AddComponentWith<NewLevelShow>([&](NewLevelShow& n) {
        n.regards = content.levelRewards();
        n.levelText = text("NoticeBand/NewLevel/Level");
        n.diamondText = text("NoticeBand/NewLevel/Diamonds");
        n.magicText = text("NoticeBand/NewLevel/Points");
        n.takePanel = s.levelReward;
        n.takeLevelText = text(rewardCard + "Level");
        n.takeDiamondText = text(rewardCard + "Diamonds");
        n.takeMagicText = text(rewardCard + "Points");
        n.itemsPanel = node(rewardCard + "Items");
        n.descPanel = node(rewardCard + "Message");
        n.description = text(rewardCard + "Message/Text");
        for (int k = 0; k < LevelRegards::kMaxItemsPerLevel; ++k) {
            const std::string view = rewardCard + "Items/Item" + std::to_string(k);
            n.items.emplace_back(node(view)->AddComponentWith<NewLevelItem>([&](NewLevelItem& v) {
                v.itemIcon = ui.Get<eng::Image>("BattleCanvas/" + view + "/Icon");
                v.countText = text(view + "/Count");
            }));
        }
    });
    s.spellPointsShow = spellPoints;
    GameObject::Create("PendingRegard")->AddComponentWith<PendingRegard>([&](PendingRegard& p) {
        p.panel = notice;
    });
    GameObject* tent = node("Tent");
    GameObject* tapRest = node("TapRest");
    s.tapRest = tapRest;
    GameObject* tapPause = node("TapPause");
    s.tapPause = tapPause;
    auto* restGroup = ui.Get<eng::CanvasGroup>("BattleCanvas/RestFade");
    GameObject* fadeIn = node("RestFade/FadeIn");
    GameObject* fadeOut = node("RestFade/FadeOut");

    // --- Scene fade over everything, the money, the death screen and the player. ---
    fight.SceneFade();
    const eng::Ref<SceneChanger>& sceneChanger = fight.sceneChanger();
    if (sceneChanger) s.newLevelShow->cover = sceneChanger->cv;
    const eng::Ref<MenuButton>& menu = fight.menu();
    fight.Money();
    fight.Death({hud, hpRow, placesBar, panel, tapToStart, tapArea}, false);
    fight.AddPlayer([&](Player& p) {
        p.expText = s.expText;
        p.levelText = s.levelText;
        p.expImg = expBar;
        p.newLevel = notice;
    });
    s.spells.BindWard(s.player, node("HpRow/Ward"));

    // Every level gained reaches the panel, also one gained while it is already up; the spell-point
    // counter shows what a level and its reward paid.
    s.listeners.push_back(
        s.player->leveledUp.Listen([levelShow = s.newLevelShow, spellPoints = s.spellPointsShow] {
            if (levelShow) levelShow->LevelGained();
            if (spellPoints) spellPoints->IncreasePoints(0);
        }));
    s.listeners.push_back(s.newLevelShow->rewardTaken.Listen([spellPoints = s.spellPointsShow] {
        if (spellPoints) spellPoints->IncreasePoints(0);
    }));
    const eng::Ref<NewLevelShow> levelShow = s.newLevelShow;
    s.takeReward->GetComponent<eng::Button>()->onClick.AddListener([levelShow] {
        PlaySfx("Click");
        if (levelShow) levelShow->TakeRegard();
    });

    // The hired helpers on the field; a tap on one opens their camp.
    fight.Helpers();

    GameObject* restObj = GameObject::Create("Rest");
    s.rest = restObj->AddComponentWith<CheckForRest>([&](CheckForRest& r) {
        r.needMobs = kNeedMobs;
        r.cv = restGroup;
        r.mobsText = mobsText;
        r.tent = tent;
        r.tapRest = tapRest;
        r.tapPause = tapPause;
        r.tapToStart = tapToStart;
        r.text1 = restLocked->gameObject();
        r.text2 = restForAd->gameObject();
        r.adImage = restAd;
        r.pauseButton = s.pauseButton;
        r.restButton = s.restButton;
        r.textFadeIn = fadeIn;
        r.textFadeOut = fadeOut;
        r.close = {hud, hpRow, placesBar, panel, tapArea};
        r.spawner = s.spawner;
        r.player = s.player;
    });

    s.upgrades = upObj->AddComponentWith<UpgradeManager>([&](UpgradeManager& u) {
        u.damage1Text = now[0];
        u.health1Text = now[1];
        u.critChance1Text = now[2];
        u.critMult1Text = now[3];
        u.damage2Text = next[0];
        u.health2Text = next[1];
        u.critChance2Text = next[2];
        u.critMult2Text = next[3];
        u.damageLevelText = lvl[0];
        u.healthLevelText = lvl[1];
        u.critLevelText = lvl[2];
        u.critMultLevelText = lvl[3];
        u.pointScore = s.pointsText;
        u.textReset = resetText;
        u.rest = s.rest;
    });

    s.battleStart = sceneObj->AddComponentWith<BattleStart>([&](BattleStart& b) {
        b.player = s.player;
        b.spawner = s.spawner;
        b.tapToStart = tapToStart;
    });

    // Progress reaches the disk through the controls' save requests and a save point every 30 s.
    fight.Saves(content.potions());
    const eng::Ref<StoreAutoSave>& autoSave = fight.autoSave();

    // Controls bound to their operations; each asks for a save after it acted.
    auto bind = [&fight](const eng::Ref<GameObject>& obj, std::function<void()> fn) {
        fight.Bind(obj, std::move(fn));
    };
    // The places row: each place fades to its scene (the fade saves first).
    s.places = BuildPlaceBar(node("PlacesBar"), sceneChanger, kIndex);
    SpellBar::BindBook(s.places, sceneChanger);
    for (const PlaceButton& p : s.places) {
        if (p.scene == 3) s.characterButton = p.button;
        if (p.scene == 5) s.forgeButton = p.button;
    }
    // A player past the first tutorial steps has the battle as home; from the battle itself home is then
    // the menu, not a reload of the same fight.
    for (const eng::Ref<GameObject>& tile : s.helperTiles)
        bind(tile, [sceneChanger] {
            if (sceneChanger) sceneChanger->FadeTo(kHelpersScene);
        });
    bind(s.homeButton, [menu, sceneChanger] {
        if (MenuButton::HomeScene() != kIndex) {
            if (menu) menu->GoHome();
        } else if (sceneChanger) {
            sceneChanger->FadeTo(0);
        }
    });
    // The treasury, opened from the gold and diamond counters: the record's figures (the key count on
    // the object tagged "Keys") and the gold and diamond ads.
    const eng::Ref<GameObject> wallet = node("Wallet");
    const std::string summary = "BattleCanvas/Wallet/Card/Face/Summary";
    const eng::Ref<CurrencyViewer> viewer = WireCurrencySummary(ui, summary);
    GameObject* keys = ui.Node(summary + "/Keys/Face/Value");
    keys->tag = "Keys";
    keys->AddComponent<KeyShower>();
    const eng::Ref<AdurrencyMainGame> ads =
        wallet->AddComponentWith<AdurrencyMainGame>([&](AdurrencyMainGame& a) { a.moneySystem = s.ms; });
    auto openWallet = [wallet, viewer] {
        PlaySfx("Click");
        if (wallet) wallet->SetActive(true);
        if (viewer) viewer->UpdateCurrency();
    };
    bind(node("Hud/Gold"), openWallet);
    bind(node("Hud/Diamonds"), openWallet);
    bind(node("Wallet/Card/Face/AdGold"), [ads] {
        if (ads) ads->ButtonGold();
    });
    bind(node("Wallet/Card/Face/AdDiamonds"), [ads] {
        if (ads) ads->ButtonDiamond();
    });
    bind(node("Wallet/Card/Face/Close"), [wallet] {
        PlaySfx("Click");
        if (wallet) wallet->SetActive(false);
    });
    // Settings from the pause, over it.
    const eng::Ref<GameObject> settings = BuildSettingsPanel(content.links());
    bind(node("TapPause/SettingsButton"), [settings] {
        PlaySfx("Click");
        if (settings) settings->SetActive(true);
    });

    const eng::Ref<CheckForRest> rest = s.rest;
    bind(s.pauseButton, [rest] {
        if (rest) rest->Pause();
    });
    bind(s.restButton, [rest] {
        if (rest) rest->ClickOnButton();
    });
    bind(s.tapPause, [rest, tapPause = s.tapPause, tapToStart = s.tapToStart] {
        if (rest) rest->StopPause();
        if (tapPause) tapPause->SetActive(false);
        // A pause taken before the battle began ends where it began: waiting for the start control,
        // not with the enemy striking under the "tap to start" plate.
        if (tapToStart && tapToStart->activeInHierarchy()) Player::gameStops = true;
    });
    bind(s.tapRest, [rest] {
        if (rest) rest->StopRest();
    });
    const eng::Ref<BattleStart> start = s.battleStart;
    bind(s.tapToStart, [start] {
        if (start) start->StartGame();
    });
    fight.BindDeath();
    const eng::Ref<UpgradeManager> up = s.upgrades;
    const std::array<void (UpgradeManager::*)(), 4> ops{
        &UpgradeManager::IncreaseDamage, &UpgradeManager::IncreaseHp, &UpgradeManager::IncreaseCritChance,
        &UpgradeManager::IncreaseCritMult};
    for (std::size_t i = 0; i < ops.size(); ++i) {
        auto op = ops[i];
        auto once = [up, op, autoSave] {
            if (up) (up.get()->*op)();
            if (autoSave) autoSave->SavePP();
        };
        bind(s.upgradeButtons[i], once);
        // Holding the button repeats the upgrade.
        s.upgradeButtons[i]->AddComponentWith<UpStatsOnPointDown>([&](UpStatsOnPointDown& u) {
            u.up = up;
            u.upgrade.Add(once);
        });
    }
    // Each "+" shows what a tap on it would do, with the price or what stands in the way.
    const int language = Localization::CurrentLanguage();
    const StringTable& strings = UiKit::Strings();
    constexpr std::array<const char*, 4> costKeys{"upgrade_cost_one", "upgrade_cost_one",
                                                  "upgrade_cost_crit_chance", "upgrade_cost_crit_mult"};
    for (std::size_t i = 0; i < costKeys.size(); ++i) {
        const std::string row = "UpgradePanel/Track" + std::to_string(i) + "/";
        s.upgradeButtons[i]->AddComponentWith<UpgradeButtonState>([&](UpgradeButtonState& b) {
            b.up = up;
            b.track = static_cast<UpgradeManager::Track>(i);
            b.face = s.upgradeButtons[i]->GetComponent<eng::Image>();
            b.sign = text(row + "Up/Plus");
            b.lockIcon = node(row + "Up/Lock");
            b.hint = text(row + "Hint");
            b.costText = strings.Get(costKeys[i], language);
            b.tooDearText = strings.Get("upgrade_too_dear", language);
            b.cappedText = strings.Get("upgrade_capped", language);
            b.maxText = strings.Get("upgrade_at_max", language);
        });
    }
    // The reset takes an ad and a rest follows it: the button asks first.
    GameObject* confirmObj = GameObject::Create("ResetConfirm");
    const eng::Ref<ResetConfirm> confirm = confirmObj->AddComponentWith<ResetConfirm>([&](ResetConfirm& r) {
        r.up = up;
        r.panel = s.resetQuestion;
    });
    bind(s.resetButton, [confirm] {
        if (confirm) confirm->Ask();
    });
    bind(s.resetYes, [confirm] {
        if (confirm) confirm->Confirm();
    });
    bind(s.resetNo, [confirm] {
        if (confirm) confirm->Cancel();
    });
}
