#include "scenes/BattleScene.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/TapArea.hpp"
#include "core/GameContent.hpp"
#include "core/GameManager.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/MenuButton.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Prefab.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "progression/SkillPointShow.hpp"
#include "progression/UpStatsOnPointDown.hpp"
#include "scenes/Boot.hpp"
#include "scenes/EnemyPrefabs.hpp"
#include "scenes/LevelUpNotice.hpp"
#include "scenes/UiKit.hpp"
#include "services/MonetizeManager.hpp"

#include <functional>
#include <string>

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

// The look of the battle screen.
namespace look {
namespace P = UiKit::Palette;
constexpr Color kPanel{P::kInset.r, P::kInset.g, P::kInset.b, 0.88f};
constexpr Color kPanelLight = P::kCard;
constexpr Color kText = P::kText;
constexpr Color kDim = P::kTextDim;
constexpr Color kGold = P::kGold;
constexpr Color kDiamond{0.45f, 0.86f, 1.0f, 1.0f};
constexpr Color kHp{0.85f, 0.2f, 0.24f, 1.0f};
constexpr Color kExp{0.33f, 0.72f, 1.0f, 1.0f};
constexpr Color kGreen = P::kTeal;
constexpr Color kBlue{0.22f, 0.45f, 0.78f, 1.0f};
constexpr Color kRed = P::kRed;
constexpr Color kOrange{0.86f, 0.52f, 0.16f, 1.0f};
constexpr Color kShade = P::kShade;
} // namespace look

const GameContent& Content() {
    static const GameContent content = GameContent::LoadDefault();
    return content;
}

// A rectangle at (x, y) from its parent's top-left corner, in canvas units.
GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    return UiKit::Node(parent, name, {0.0f, 0.0f}, {w, h}, {x, y});
}

// A box that fills its parent.
GameObject* Fill(const std::string& name, GameObject* parent) {
    return UiKit::Fill(parent, name);
}

// Empty sprite: a plain rectangle with gently rounded corners.
eng::Image* Paint(GameObject* obj, Color color, const std::string& sprite = "", bool catchTaps = false) {
    auto* img = obj->AddComponent<eng::Image>(sprite);
    img->color = color;
    img->raycastTarget = catchTaps;
    if (sprite.empty()) img->cornerRadius = 18.0f;
    return img;
}

GameObject* Panel(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                  Color color = look::kPanel) {
    GameObject* obj = Box(name, parent, x, y, w, h);
    Paint(obj, color);
    return obj;
}

GameObject* Icon(const std::string& name, GameObject* parent, float x, float y, float size,
                 const std::string& icon, Color color) {
    return UiKit::Icon(parent, name, icon, {0.0f, 0.0f}, {size, size}, {x, y}, color)->gameObject();
}

UiKit::TextStyle Style(int size, Color color, eng::TextAnchor align, bool bold) {
    return {size, color, align, bold, true, false};
}

eng::Text* Label(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                 const std::string& text, int size, Color color = look::kText,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false) {
    return UiKit::Label(parent, name, text, {0.0f, 0.0f}, {w, h}, {x, y}, Style(size, color, align, bold));
}

// A caption in the stored language.
eng::Text* Caption(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                   const std::string& key, int size, Color color = look::kText,
                   eng::TextAnchor align = eng::TextAnchor::MiddleCenter, bool bold = false) {
    return UiKit::Caption(parent, name, key, {0.0f, 0.0f}, {w, h}, {x, y}, Style(size, color, align, bold));
}

// A pressable rectangle; what it does is bound once the scene's components exist.
GameObject* ButtonBox(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                      Color color) {
    GameObject* obj = Box(name, parent, x, y, w, h);
    Paint(obj, color, "", true);
    obj->AddComponent<eng::Button>();
    return obj;
}

// A bar that shows a value of 0..1: a dark track and a coloured fill, not draggable.
eng::Slider* Bar(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                 Color color) {
    GameObject* obj = Box(name, parent, x, y, w, h);
    Paint(obj, {0.05f, 0.04f, 0.06f, 0.85f});
    GameObject* area = UiKit::Fill(obj, "FillArea", 5.0f);
    GameObject* fill = Fill("Fill", area);
    Paint(fill, color, "ui/gradient-v");
    auto* slider = obj->AddComponent<eng::Slider>();
    slider->interactable = false;
    slider->fillRect = fill->GetComponent<eng::RectTransform>();
    slider->SetValueWithoutNotify(1.0f);
    return slider;
}

// A full-screen control that catches every tap (tap to continue, tap to start).
GameObject* Curtain(const std::string& name, GameObject* parent, Color color) {
    GameObject* obj = Fill(name, parent);
    Paint(obj, color, "ui/white", true);
    obj->AddComponent<eng::Button>()->tintByState = false;
    return obj;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

void Background(GameObject* canvas, const MapDef& map, bool night) {
    const Gradient& g = night ? map.backgroundNight : map.backgroundDay;
    const Color top = battle::ToColor(g.top), bottom = battle::ToColor(g.bottom);
    GameObject* bg = Fill("Background", canvas);
    constexpr int kBands = 24;
    constexpr float kBand = eng::kCanvasHeight / kBands;
    for (int i = 0; i < kBands; ++i) {
        GameObject* band = Box("Band" + std::to_string(i), bg, 0.0f, kBand * static_cast<float>(i),
                               eng::kCanvasWidth, kBand + 1.0f);
        Paint(band, Mix(top, bottom, static_cast<float>(i) / (kBands - 1)), "ui/white");
    }
    // The ground the enemies stand on.
    GameObject* ground = Box("Ground", bg, -60.0f, 1030.0f, 1200.0f, 260.0f);
    Paint(ground, {0.0f, 0.0f, 0.0f, 0.18f}, "ui/circle");
}

// Counter with an icon on a rounded plate.
eng::Text* Counter(const std::string& name, GameObject* parent, float x, float y, const std::string& icon,
                   Color iconColor) {
    GameObject* plate = Panel(name, parent, x, y, 330, 84, look::kPanelLight);
    Icon("Icon", plate, 12, 10, 64, icon, iconColor);
    return Label("Value", plate, 86, 0, 230, 84, "0", 44, look::kText, eng::TextAnchor::MiddleLeft, true);
}

} // namespace

BattleScene* BattleScene::Find() {
    return eng::FindObjectOfType<BattleScene>();
}

void BattleScene::Build(eng::Engine& engine) {
    BootPersistentObjects(engine);
    eng::Engine::BuildScope scope(engine);
    const GameContent& content = Content();

    // Single instances this scene relies on; a surviving one makes these remove themselves.
    GameObject* gmObj = GameObject::Create("GM");
    gmObj->tag = "GM";
    gmObj->AddComponent<GameManager>();
    GameObject::Create("MonetizeManager")->AddComponent<MonetizeManager>();
    GameObject* amObj = GameObject::Create("AudioManager");
    amObj->tag = "AM";
    amObj->AddComponentWith<AudioManager>(
        [](AudioManager& am) { am.sounds = AudioManager::LoadDefaultSoundTable(); });

    const InventorySaver* inv = InventorySaver::inv;
    const MapDef& map = content.Map(inv ? inv->GetInt("Map", 0) : 0);
    const bool night = inv && inv->GetInt("Day", 0) == 1;

    GameObject* sceneObj = GameObject::Create("BattleScene");
    BattleScene& s = *sceneObj->AddComponent<BattleScene>();

    // The camera: world positions count from the middle of the field, as seen through it.
    GameObject* camera = GameObject::Create("Camera");
    camera->transform.localPosition = {-kFieldCenterX, -kFieldCenterY, 0.0f};
    camera->AddComponent<CameraShaker>();
    GameObject* canvas = GameObject::Create("BattleCanvas", camera);
    canvas->AddComponent<eng::Canvas>();

    Background(canvas, map, night);

    // --- The field: spawner, enemies, effects, numbers and the tap area over them. ---
    GameObject* field = Box("Field", canvas, 0, 0, eng::kCanvasWidth, eng::kCanvasHeight);
    GameObject* effects = Box("Effects", canvas, 0, 0, eng::kCanvasWidth, eng::kCanvasHeight);
    GameObject* numbers = Box("Numbers", canvas, 0, 0, eng::kCanvasWidth, eng::kCanvasHeight);
    BattleLayers layers{effects};
    GameObject* tapArea = Box("TapArea", canvas, 0, 300, eng::kCanvasWidth, 1000);
    tapArea->AddComponent<TapArea>();
    s.tapArea = tapArea;

    GameObject* esObj = GameObject::Create("ES", field);
    {
        auto* rt = esObj->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->sizeDelta = {10, 10};
        rt->SetAnchoredPosition({kFieldCenterX, kFieldCenterY});
    }
    esObj->tag = "ES";
    s.spawner = esObj->AddComponentWith<EnemySpawner>([&](EnemySpawner& es) {
        for (const MapDef& m : content.maps())
            es.enemiesOnLevel.push_back(battle::MapEntry(content, m, layers));
        es.passiveEnemies = battle::PassiveEnemies(content, layers);
    });
    // The first enemy stands in the scene; the spawner brings the ones after it.
    if (const EnemyDef* first = map.enemies.empty() ? nullptr : content.FindEnemy(map.enemies.front()))
        eng::Instantiate(battle::EnemyPrefab(*first, layers), esObj->position(), field);

    GameObject* emObj = GameObject::Create("EM");
    emObj->tag = "EM";
    s.em = emObj->AddComponentWith<EnemyManager>([&](EnemyManager& em) {
        em.canvas = numbers;
        em.damageText = battle::DamageNumberPrefab(false);
        em.damageCritText = battle::DamageNumberPrefab(true);
        em.critEffect = battle::EffectPrefab("CritEffect", "crossed-swords", {1.0f, 0.85f, 0.3f, 0.9f}, 300,
                                             0.3f, layers);
    });

    // --- Top bar: home, counters, pause and rest. ---
    GameObject* hud = Box("Hud", canvas, 0, 0, eng::kCanvasWidth, 300);
    Paint(hud, {0.05f, 0.04f, 0.07f, 0.55f}, "ui/white");
    eng::Ref<SceneChanger> sceneChanger;
    eng::Ref<MenuButton> menu;
    s.homeButton = ButtonBox("HomeButton", hud, 24, 28, 96, 96, look::kPanelLight);
    Icon("Icon", s.homeButton.get(), 16, 16, 64, "house", look::kText);

    s.goldText = Counter("Gold", hud, 140, 34, "coins", look::kGold);
    s.diamondsText = Counter("Diamonds", hud, 490, 34, "cut-diamond", look::kDiamond);

    s.pauseButton = ButtonBox("PauseButton", hud, 840, 28, 96, 96, look::kPanelLight);
    Icon("Icon", s.pauseButton.get(), 16, 16, 64, "pause-button", look::kText);
    s.restButton = ButtonBox("RestButton", hud, 956, 28, 100, 96, look::kGreen);
    Icon("Icon", s.restButton.get(), 18, 6, 64, "camping-tent", look::kText);
    eng::Text* mobsText = Label("Kills", s.restButton.get(), 0, 64, 100, 30, "0/0", 24, look::kText);
    GameObject* restAd = Icon("AdIcon", s.restButton.get(), 70, -10, 40, "play-button", look::kGold);
    // The rest hint runs along the whole free row under the counters, so it stays readable in every
    // language on a phone-sized window.
    eng::Text* restLocked = Caption("Locked", hud, 140, 128, 916, 44, "rest_locked", 30, look::kDim,
                                    eng::TextAnchor::MiddleRight);
    eng::Text* restForAd = Caption("ForAd", hud, 140, 128, 916, 44, "rest_for_ad", 30, look::kGold,
                                   eng::TextAnchor::MiddleRight, true);

    // Level and experience.
    GameObject* levelBadge = Panel("LevelBadge", hud, 24, 176, 110, 100, look::kBlue);
    s.levelText =
        Label("Level", levelBadge, 0, 0, 110, 100, "0", 48, look::kText, eng::TextAnchor::MiddleCenter, true);
    eng::Slider* expBar = Bar("ExpBar", hud, 150, 196, 906, 60, look::kExp);
    s.expText = Label("ExpText", expBar->gameObject(), 0, 0, 906, 60, "0/0", 32, look::kText,
                      eng::TextAnchor::MiddleCenter, true);

    // Health under the field.
    GameObject* hpRow = Box("HpRow", canvas, 24, 1226, 1032, 76);
    Icon("Heart", hpRow, 0, 4, 68, "hearts", look::kHp);
    eng::Slider* hpBar = Bar("HpBar", hpRow, 84, 6, 948, 64, look::kHp);
    s.hpText = Label("HpText", hpBar->gameObject(), 0, 0, 948, 64, "0/0", 34, look::kText,
                     eng::TextAnchor::MiddleCenter, true);

    // --- Upgrade panel. ---
    GameObject* upObj = GameObject::Create("UpgradeManager");
    GameObject* panel = Panel("UpgradePanel", canvas, 16, 1316, 1048, 588);
    s.upgradePanel = panel;
    Caption("Title", panel, 24, 8, 430, 64, "upgrade_title", 40, look::kText, eng::TextAnchor::MiddleLeft,
            true);
    Caption("PointsCaption", panel, 460, 8, 330, 64, "upgrade_points_left", 28, look::kDim,
            eng::TextAnchor::MiddleRight);
    s.pointsText =
        Label("Points", panel, 800, 8, 220, 64, "+0", 44, look::kGold, eng::TextAnchor::MiddleLeft, true);

    struct TrackRow {
        const char* key;
        const char* icon;
        const char* costKey;
        Color color;
    };
    const std::array<TrackRow, 4> rows{
        {{"upgrade_damage", "broadsword", "upgrade_cost_one", look::kRed},
         {"upgrade_health", "heart-plus", "upgrade_cost_one", look::kHp},
         {"upgrade_crit_chance", "lightning-storm", "upgrade_cost_crit_chance", look::kOrange},
         {"upgrade_crit_mult", "muscle-up", "upgrade_cost_crit_mult", look::kOrange}}};
    std::array<eng::Text*, 4> now{}, next{}, lvl{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 80.0f + 104.0f * static_cast<float>(i);
        GameObject* row =
            Panel(std::string("Track") + std::to_string(i), panel, 16, y, 1016, 96, look::kPanelLight);
        Icon("Icon", row, 12, 12, 72, rows[i].icon, rows[i].color);
        Caption("Name", row, 96, 6, 330, 46, rows[i].key, 32, look::kText, eng::TextAnchor::MiddleLeft, true);
        Caption("Cost", row, 96, 52, 330, 38, rows[i].costKey, 24, look::kDim, eng::TextAnchor::MiddleLeft);
        lvl[i] =
            Label("Level", row, 430, 6, 120, 84, "0", 40, look::kGold, eng::TextAnchor::MiddleCenter, true);
        now[i] = Label("Now", row, 560, 6, 150, 84, "0", 32, look::kText, eng::TextAnchor::MiddleRight);
        Label("Arrow", row, 712, 6, 40, 84, ">", 32, look::kDim);
        next[i] =
            Label("Next", row, 754, 6, 130, 84, "0", 32, look::kGreen, eng::TextAnchor::MiddleLeft, true);
        GameObject* plus = ButtonBox("Up", row, 896, 8, 108, 80, look::kGreen);
        Label("Plus", plus, 0, 0, 108, 80, "+", 56, look::kText, eng::TextAnchor::MiddleCenter, true);
        s.upgradeButtons[i] = plus;
    }
    // Reset through an ad, and the spell points beside it.
    s.resetButton = ButtonBox("ResetButton", panel, 16, 500, 640, 76, look::kBlue);
    Icon("AdIcon", s.resetButton.get(), 14, 10, 56, "play-button", look::kGold);
    Caption("Caption", s.resetButton.get(), 80, 0, 400, 76, "upgrade_reset_ad", 28, look::kText,
            eng::TextAnchor::MiddleLeft, true);
    eng::Text* resetText = Label("ResetPoints", s.resetButton.get(), 480, 0, 150, 76, "+0", 36, look::kGold,
                                 eng::TextAnchor::MiddleRight, true);
    GameObject* spellPlate = Panel("SpellPoints", panel, 676, 500, 356, 76, look::kPanelLight);
    Icon("Icon", spellPlate, 12, 8, 60, "spell-book", look::kDiamond);
    s.skillPointsText =
        Label("Value", spellPlate, 84, 0, 260, 76, "0", 36, look::kText, eng::TextAnchor::MiddleLeft, true);
    auto* spellPoints = s.skillPointsText->gameObject()->AddComponentWith<SkillPointShow>(
        [&](SkillPointShow& sp) { sp.one = s.skillPointsText; });

    // --- The start control. ---
    GameObject* tapToStart = Curtain("TapToStart", canvas, {0, 0, 0, 0.25f});
    // Over the field only: the health bar under it stays in plain sight.
    tapToStart->GetComponent<eng::RectTransform>()->Stretch(0, 300, 0, 700);
    GameObject* startPlate = Panel("Plate", tapToStart, 140, 40, 800, 130, look::kPanel);
    Icon("Icon", startPlate, 24, 25, 80, "crossed-swords", look::kGold);
    Caption("Caption", startPlate, 120, 0, 660, 130, "tap_to_start", 40, look::kText,
            eng::TextAnchor::MiddleCenter, true);
    s.tapToStart = tapToStart;

    // --- Level-up notice. ---
    GameObject* notice = Panel("NewLevel", canvas, 240, 420, 600, 120, {0.95f, 0.74f, 0.2f, 0.95f});
    Caption("Caption", notice, 0, 0, 600, 120, "level_up", 56, {0.2f, 0.12f, 0.05f, 1.0f},
            eng::TextAnchor::MiddleCenter, true);
    notice->AddComponentWith<LevelUpNotice>([&](LevelUpNotice& n) { n.spellPoints = spellPoints; });
    notice->SetActive(false);
    s.levelUpNotice = notice;

    // --- Rest: the tent, its tap to continue, the pause, and the fade. ---
    GameObject* tent = Fill("Tent", canvas);
    Paint(tent, {0.06f, 0.05f, 0.1f, 1.0f}, "ui/white");
    Icon("Moon", tent, 780, 180, 160, "moon", {0.95f, 0.92f, 0.75f, 1.0f});
    Icon("TentIcon", tent, 240, 560, 600, "camping-tent", {0.85f, 0.6f, 0.35f, 1.0f});
    Icon("Fire", tent, 470, 1120, 140, "fire", look::kOrange);
    Caption("Healing", tent, 90, 1300, 900, 120, "rest_healing", 36, look::kText);
    tent->SetActive(false);

    GameObject* tapRest = Curtain("TapRest", canvas, {0, 0, 0, 0});
    Caption("Caption", tapRest, 90, 1560, 900, 100, "tap_to_end_rest", 42, look::kGold,
            eng::TextAnchor::MiddleCenter, true);
    tapRest->SetActive(false);
    s.tapRest = tapRest;

    GameObject* tapPause = Curtain("TapPause", canvas, look::kShade);
    Caption("Title", tapPause, 90, 760, 900, 120, "paused_title", 64, look::kText,
            eng::TextAnchor::MiddleCenter, true);
    Caption("Caption", tapPause, 90, 900, 900, 80, "tap_to_continue", 40, look::kDim);
    tapPause->SetActive(false);
    s.tapPause = tapPause;

    GameObject* restFade = Fill("RestFade", canvas);
    Paint(restFade, {0, 0, 0, 1}, "ui/white", true);
    auto* restGroup = restFade->AddComponent<eng::CanvasGroup>();
    restGroup->alpha = 0.0f;
    restGroup->blocksRaycasts = false;
    eng::Text* fadeIn = Caption("FadeIn", restFade, 90, 900, 900, 120, "rest_fade_in", 52, look::kText);
    eng::Text* fadeOut = Caption("FadeOut", restFade, 90, 900, 900, 120, "rest_fade_out", 52, look::kText);
    fadeOut->gameObject()->SetActive(false);

    // --- Death screen. ---
    GameObject* death = Fill("DeathScreen", canvas);
    Paint(death, {0.12f, 0.0f, 0.02f, 0.88f}, "ui/white", true);
    Icon("Skull", death, 390, 300, 300, "death-skull", {0.92f, 0.88f, 0.86f, 1.0f});
    Caption("Title", death, 90, 640, 900, 120, "death_title", 80, look::kText, eng::TextAnchor::MiddleCenter,
            true);
    Caption("Hint", death, 90, 770, 900, 70, "death_continue_hint", 32, look::kDim);
    GameObject* adObj = ButtonBox("AdButton", death, 190, 880, 700, 150, look::kGreen);
    Icon("AdIcon", adObj, 24, 35, 80, "play-button", look::kText);
    Caption("Caption", adObj, 120, 0, 420, 150, "death_continue_ad", 38, look::kText,
            eng::TextAnchor::MiddleLeft, true);
    GameObject* ring = Box("Ring", adObj, 560, 15, 120, 120);
    eng::Image* ringImg = Paint(ring, look::kGold, "ui/circle");
    ringImg->type = eng::ImageType::Filled;
    ringImg->fillMethod = eng::FillMethod::Radial360;
    GameObject* ringHole = Box("Hole", ring, 14, 14, 92, 92);
    Paint(ringHole, look::kGreen, "ui/circle");
    eng::Text* timeText =
        Label("Time", ring, 0, 0, 120, 120, "5", 48, look::kText, eng::TextAnchor::MiddleCenter, true);

    GameObject* diamObj = ButtonBox("DiamondButton", death, 190, 880, 700, 150, look::kBlue);
    Icon("Icon", diamObj, 24, 35, 80, "cut-diamond", look::kDiamond);
    eng::Text* canText = Caption("Can", diamObj, 120, 0, 560, 150, "death_continue_diamonds", 36, look::kText,
                                 eng::TextAnchor::MiddleLeft, true);
    eng::Text* cannotText = Caption("CanNot", diamObj, 120, 0, 560, 150, "death_not_enough_diamonds", 36,
                                    look::kDim, eng::TextAnchor::MiddleLeft, true);
    diamObj->SetActive(false);

    GameObject* reloadObj = ButtonBox("ReloadButton", death, 190, 1090, 700, 130, look::kRed);
    Icon("Icon", reloadObj, 28, 25, 80, "return-arrow", look::kText);
    Caption("Caption", reloadObj, 120, 0, 560, 130, "death_reload", 40, look::kText,
            eng::TextAnchor::MiddleLeft, true);
    Caption("Penalty", death, 110, 1240, 860, 200, "death_reload_penalty", 28, look::kDim);
    death->SetActive(false);
    s.deathPanel = death;
    s.adButtonObject = adObj;
    s.diamondButtonObject = diamObj;
    s.reloadButton = reloadObj;

    // --- Scene fade, over everything. ---
    eng::CanvasGroup* fadeGroup = UiKit::FadePanel("SceneFade");
    GameObject* changerObj = GameObject::Create("SceneChanger");
    sceneChanger = changerObj->AddComponentWith<SceneChanger>([&](SceneChanger& sc) { sc.cv = fadeGroup; });
    menu = changerObj->AddComponentWith<MenuButton>([&](MenuButton& m) { m.sc = sceneChanger; });

    // --- The components and their wiring. ---
    GameObject* msObj = GameObject::Create("MS");
    msObj->tag = "MS";
    s.ms = msObj->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
        m.moneyText = s.goldText;
        m.diamondsText = s.diamondsText;
    });

    GameObject* dsObj = GameObject::Create("Death");
    s.deathScreen = dsObj->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
        d.close = {hud, hpRow, panel, tapToStart, tapArea};
        d.deathScr = death;
        d.ms = s.ms;
        d.sc = sceneChanger;
    });
    s.adButton = adObj->AddComponentWith<AdButton>([&](AdButton& a) {
        a.timeToDes = 5.0f;
        a.fillCircle = ringImg;
        a.timeText = timeText;
        a.ds = s.deathScreen;
        a.buttonDiam = diamObj;
    });
    s.diamondButton = diamObj->AddComponentWith<ReloadByDiam>([&](ReloadByDiam& r) {
        r.ds = s.deathScreen;
        r.ms = s.ms;
        r.textCan = canText->gameObject();
        r.textCanNot = cannotText->gameObject();
    });

    GameObject* playerObj = GameObject::Create("Player");
    playerObj->tag = "Player";
    s.player = playerObj->AddComponentWith<Player>([&](Player& p) {
        p.hpText = s.hpText;
        p.expText = s.expText;
        p.levelText = s.levelText;
        p.hpImg = hpBar;
        p.expImg = expBar;
        p.newLevel = notice;
        p.ds = s.deathScreen;
        p.effectBlock = battle::EffectPrefab("Block", "shield", {0.6f, 0.85f, 1.0f, 0.9f}, 360, 0.4f, layers);
    });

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
        r.textFadeIn = fadeIn->gameObject();
        r.textFadeOut = fadeOut->gameObject();
        r.close = {hud, hpRow, panel, tapArea};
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

    // Controls bound to their operations.
    auto bind = [](const eng::Ref<GameObject>& obj, std::function<void()> fn) {
        obj->GetComponent<eng::Button>()->onClick.AddListener(std::move(fn));
    };
    // A player past the first tutorial steps has the battle as home; from the battle itself home is then
    // the title screen, not a reload of the same fight.
    bind(s.homeButton, [menu, sceneChanger] {
        if (MenuButton::HomeScene() != kIndex) {
            if (menu) menu->GoHome();
        } else if (sceneChanger) {
            sceneChanger->FadeTo(0);
        }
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
    const eng::Ref<UpgradeManager> up = s.upgrades;
    const std::array<void (UpgradeManager::*)(), 4> ops{
        &UpgradeManager::IncreaseDamage, &UpgradeManager::IncreaseHp, &UpgradeManager::IncreaseCritChance,
        &UpgradeManager::IncreaseCritMult};
    for (std::size_t i = 0; i < ops.size(); ++i) {
        auto op = ops[i];
        auto once = [up, op] {
            if (up) (up.get()->*op)();
        };
        bind(s.upgradeButtons[i], once);
        // Holding the button repeats the upgrade.
        s.upgradeButtons[i]->AddComponentWith<UpStatsOnPointDown>([&](UpStatsOnPointDown& u) {
            u.up = up;
            u.upgrade.Add(once);
        });
    }
    bind(s.resetButton, [up] {
        if (up) up->AddReset();
    });
}
