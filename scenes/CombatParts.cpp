/*
 * Builds the objects both fights have in common, step by step, and records them in the scene's
 * CombatHandles for later steps and for the scene itself. Node paths are resolved below the canvas
 * named in the constructor, so one set of relative paths serves both screens. Steps copy the
 * handles that exist when they run, so order matters: the scene fade and the money come before the
 * death screen, the death screen before the player, and the saves before the buttons are bound.
 */
#include "scenes/CombatParts.hpp"

#include "combat/CameraShaker.hpp"
#include "combat/TapArea.hpp"
#include "core/GameManager.hpp"
#include "core/SavePointTimer.hpp"
#include "frontend/AudioManager.hpp"
#include "magic/HelperStats.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/BattlePotions.hpp"
#include "scenes/HelperCards.hpp"
#include "scenes/UiKit.hpp"
#include "services/MonetizeManager.hpp"

using eng::GameObject;

// Each tag is set before the component is added, so the object already carries it when the
// component's own start-up code runs. The monetization object gets no tag.
void CombatParts::SingleInstances(const ContentRegistry& content) {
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
}

// Keeps a reference to the handles and a pointer to the content's particles, so both must outlive
// the use of this object and its layers.
CombatParts::CombatParts(const ContentRegistry& content, const std::string& screen, const std::string& canvas,
                         CombatHandles& handles)
    : h_(handles), canvas_(canvas), root_(canvas + "/") {
    // World positions count from the middle of the field, as seen through the camera.
    camera_ = GameObject::Create("Camera");
    // Shifts everything under the camera so that the field's centre lands on the world origin. A
    // child at (640, 900) ends up at (100, 100).
    camera_->transform.localPosition = {-CombatHandles::kFieldCenterX, -CombatHandles::kFieldCenterY, 0.0f};
    camera_->AddComponent<CameraShaker>();
    ui_ = UiKit::Screens().Build(screen, camera_);
    // Has to follow the screen build, since Node looks the layer up in ui_.
    layers_ = {Node("Effects"), &content.particles()};
}

// The strike effect is made with layers_, which the constructor has filled. The node named by
// keepBelow needs a RectTransform, as that is what limits the numbers' spread.
void CombatParts::TapDamage(const std::string& keepBelow) {
    GameObject* tapArea = Node("TapArea");
    tapArea->AddComponent<TapArea>();
    h_.tapArea = tapArea;
    GameObject* emObj = GameObject::Create("EM");
    emObj->tag = "EM";
    h_.em = emObj->AddComponentWith<EnemyManager>([&](EnemyManager& em) {
        em.canvas = Node("Numbers");
        em.damageText = battle::DamageNumberPrefab(false);
        em.damageCritText = battle::DamageNumberPrefab(true);
        em.critEffect = battle::EffectPrefab("CritEffect", "CritEffect", "", 0.3f, layers_);
        em.numberSpread.keepBelow = Node(keepBelow)->GetComponent<eng::RectTransform>();
    });
}

void CombatParts::SceneFade() {
    eng::CanvasGroup* fadeGroup = UiKit::FadePanel("SceneFade");
    GameObject* changerObj = GameObject::Create("SceneChanger");
    // The changer is created first because the menu takes its handle in the next step.
    sceneChanger_ = changerObj->AddComponentWith<SceneChanger>([&](SceneChanger& sc) { sc.cv = fadeGroup; });
    menu_ = changerObj->AddComponentWith<MenuButton>([&](MenuButton& m) { m.sc = sceneChanger_; });
}

void CombatParts::Money() {
    GameObject* msObj = GameObject::Create("MS");
    msObj->tag = "MS";
    h_.ms = msObj->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
        m.moneyText = Text("Hud/Gold/Value");
        m.diamondsText = Text("Hud/Diamonds/Value");
    });
}

// Needs SceneFade and Money to have run: it copies the scene changer and the money handle, and
// running them afterwards would not fill these copies.
void CombatParts::Death(std::vector<eng::Ref<GameObject>> close, bool keepsEnemy) {
    h_.deathPanel = Node("DeathScreen");
    h_.adButtonObject = Node("DeathScreen/AdButton");
    h_.diamondButtonObject = Node("DeathScreen/DiamondButton");
    h_.reloadButton = Node("DeathScreen/ReloadButton");
    h_.deathScreen = GameObject::Create("Death")->AddComponentWith<DeathScreen>([&](DeathScreen& d) {
        d.close = std::move(close);
        d.deathScr = h_.deathPanel;
        d.ms = h_.ms;
        d.keepsEnemy = keepsEnemy;
        // Hands the death screen a plain function taking a scene number. It holds its own copy of
        // the changer's handle and does nothing if that is empty.
        d.sc = [changer = sceneChanger_](int scene) {
            if (changer) changer->FadeTo(scene);
        };
        d.reloadToBattle = Node("DeathScreen/ToBattle");
        d.reloadToTitle = Node("DeathScreen/ToTitle");
    });
    // Comes after the death screen, which both continues act on. It also receives the diamond
    // button's object, so the two continues are linked.
    h_.adButton = h_.adButtonObject->AddComponentWith<AdButton>([&](AdButton& a) {
        a.timeToDes = 5.0f;
        a.fillCircle = Get<eng::Image>("DeathScreen/AdButton/Ring");
        a.timeText = Text("DeathScreen/AdButton/Ring/Time");
        a.ds = h_.deathScreen;
        a.buttonDiam = h_.diamondButtonObject;
    });
    h_.diamondButton = h_.diamondButtonObject->AddComponentWith<ReloadByDiam>([&](ReloadByDiam& r) {
        r.ds = h_.deathScreen;
        r.ms = h_.ms;
        r.textCan = Node("DeathScreen/DiamondButton/Can");
        r.textCanNot = Node("DeathScreen/DiamondButton/CanNot");
    });
}

// Must follow Death, because the player is given the death screen's handle here.
void CombatParts::AddPlayer(const std::function<void(Player&)>& more) {
    h_.hpText = Text("HpRow/HpBar/HpText");
    GameObject* playerObj = GameObject::Create("Player");
    playerObj->tag = "Player";
    h_.player = playerObj->AddComponentWith<Player>([&](Player& p) {
        p.hpText = h_.hpText;
        p.hpImg = Get<eng::Slider>("HpRow/HpBar");
        p.ds = h_.deathScreen;
        p.effectBlock = battle::EffectPrefab("Block", "Block", "", 0.4f, layers_);
        // Runs last, so the scene can override the shared settings as well as add to them. An
        // empty function is skipped.
        if (more) more(p);
    });
}

void CombatParts::Helpers() {
    Node("Helpers")->SetActive(true);
    // The index k ties together the tile node, the helper kind and the entries in both handle
    // arrays. Those arrays have four entries, so kKinds must not grow beyond four unless they grow
    // too.
    for (std::size_t k = 0; k < HelperCards::kKinds.size(); ++k) {
        const std::string tile = "Helpers/Helper" + std::to_string(k);
        HelperCards::Parts parts;
        parts.countText = Text(tile + "/Level");
        parts.spellRelImg = Get<eng::Image>(tile + "/Track/Fill");
        parts.damageText = battle::DamageNumberPrefab(false);
        parts.atackEffect =
            battle::EffectPrefab("HelperStrike", "HelperStrike", HelperCards::kKinds[k].strikeIcon, 0.4f,
                                 layers_, "helper_strike");
        parts.healEffect = battle::EffectPrefab("HelperHeal", "HelperHeal", "", 1.1f, layers_, "helper_heal");
        h_.helpers[k] = HelperCards::Attach(Node(tile), k, parts);
        h_.helpers[k]->buys = false;
        h_.helperTiles[k] = Node(tile);
    }
}

// Expects the enemy manager, player and money to be in the handles already, as the potions take
// all three. It must also come before Bind, which copies the save component's handle.
void CombatParts::Saves(const PotionContent& potions) {
    GameObject* saves = GameObject::Create("AutoSave");
    autoSave_ = saves->AddComponent<StoreAutoSave>();
    saves->AddComponent<SavePointTimer>();
    BattlePotions::Wire(ui_, canvas_, {h_.em, h_.player, h_.ms}, autoSave_, potions);
}

// The action runs before the save request, so its result can be part of what is saved. The object
// must have a Button and fn must not be empty, since calling an empty std::function throws. Bound
// before Saves, a button still acts but requests no save.
void CombatParts::Bind(const eng::Ref<GameObject>& obj, std::function<void()> fn) const {
    obj->GetComponent<eng::Button>()->onClick.AddListener([autoSave = autoSave_, fn = std::move(fn)] {
        fn();
        if (autoSave) autoSave->SavePP();
    });
}

// Call after both Death and Saves. The listeners copy the handles themselves, so they do not
// depend on this builder staying alive. With an empty handle the action is skipped, though the
// save is still requested.
void CombatParts::BindDeath() const {
    Bind(h_.adButtonObject, [ad = h_.adButton] {
        if (ad) ad->OnClick();
    });
    Bind(h_.diamondButtonObject, [diam = h_.diamondButton] {
        if (diam) diam->OnClick();
    });
    Bind(h_.reloadButton, [ds = h_.deathScreen] {
        if (ds) ds->Reload();
    });
}
