/*
 * Assembles the objects a screen needs around its own canvas: managers first, then the top bar,
 * the drag and pop-up layers, the fader with the home button, and the wallet. The order follows
 * the data, since later parts are given what earlier ones produced. The static helpers pass ad and
 * achievement requests to the current service objects and do nothing when there are none.
 */
#include "scenes/ScreenFrame.hpp"

#include "core/GameManager.hpp"
#include "core/SavePointTimer.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/ScreenLoader.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/UiKit.hpp"
#include "services/GameServiceManager.hpp"
#include "services/MonetizeManager.hpp"

using eng::GameObject;
using namespace UiKit;

void ScreenFrame::ShowRewardedAd(const eng::Callback& grant) {
    MonetizeManager* mm = MonetizeManager::monetize;
    if (!mm) return;
    // The grant is in place before the ad is asked for, so it is ready whenever the ad pays.
    static_cast<eng::Callback&>(mm->succeed) = grant;
    mm->ShowReward();
}

void ScreenFrame::SetAchieve(int id) {
    if (GameServiceManager::instance) GameServiceManager::instance->SetAchieve(id);
}

ScreenFrame ScreenFrame::Build(const std::string& name, const std::string& titleKey, GameObject* canvas,
                               const ContentRegistry& content) {
    ScreenFrame f;
    GameObject* gmObj = GameObject::Create("GM");
    gmObj->tag = "GM";
    gmObj->AddComponent<GameManager>();
    GameObject::Create("MonetizeManager")->AddComponent<MonetizeManager>();
    // Sales, wearing, crafting and purchases ask for a save here; a crash costs at most a moment.
    GameObject* saves = GameObject::Create("AutoSave");
    saves->AddComponent<StoreAutoSave>();
    saves->AddComponent<SavePointTimer>();
    GameObject* amObj = GameObject::Create("AudioManager");
    amObj->tag = "AM";
    amObj->AddComponentWith<AudioManager>([&](AudioManager& am) { am.sounds = content.sounds(); });

    f.canvas = canvas;
    const Screen bar = Screens().Build("top_bar", canvas);
    f.homeButton = bar.Node("TopBar/HomeButton");
    ScreenLoader::Localize(bar.Get<eng::Text>("TopBar/Title"), Strings(), titleKey);
    f.goldText = bar.Get<eng::Text>("TopBar/Gold/Value");
    f.diamondsText = bar.Get<eng::Text>("TopBar/Diamonds/Value");

    // The name keeps the canvases of different screens apart: "Shop" gives ShopDrag, ShopPopups
    // and ShopFade.
    f.dragLayer = CreateCanvas(name + "Drag", 5);
    f.popups = CreateCanvas(name + "Popups", 10);

    eng::CanvasGroup* fade = FadePanel(name + "Fade");
    GameObject* changer = GameObject::Create("SceneChanger");
    // Needs the fade panel made just above. The MenuButton after it is given f.sc, so the changer
    // has to be stored first.
    f.sc = changer->AddComponentWith<SceneChanger>([&](SceneChanger& sc) { sc.cv = fade; });
    const eng::Ref<MenuButton> menu =
        changer->AddComponentWith<MenuButton>([&](MenuButton& m) { m.sc = f.sc; });
    f.homeButton->GetComponent<eng::Button>()->onClick.AddListener([menu] {
        if (menu) menu->GoHome();
    });

    GameObject* msObj = GameObject::Create("MS");
    msObj->tag = "MS";
    // The wallet writes into the counters found in the top bar, so the bar must be built before
    // it.
    f.ms = msObj->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
        m.moneyText = f.goldText;
        m.diamondsText = f.diamondsText;
    });
    return f;
}
