#include "scenes/ScreenFrame.hpp"

#include "core/GameManager.hpp"
#include "frontend/AudioManager.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/UiKit.hpp"
#include "services/GameServiceManager.hpp"
#include "services/MonetizeManager.hpp"

using eng::GameObject;
using namespace UiKit;

namespace {

eng::Text* Counter(GameObject* bar, const std::string& name, float x, const std::string& icon,
                   eng::Color tint) {
    GameObject* plate = Rect(bar, name, {0, 0}, {300, 84}, {x, 33}, Palette::kInset, 26.0f)->gameObject();
    Icon(plate, "Icon", icon, {0, 0.5f}, {60, 60}, {14, 0}, tint);
    return Label(plate, "Value", "0", {0, 0}, {210, 84}, {82, 0},
                 {40, Palette::kText, eng::TextAnchor::MiddleLeft, true, false, false});
}

} // namespace

void ScreenFrame::ShowRewardedAd(const eng::Callback& grant) {
    MonetizeManager* mm = MonetizeManager::monetize;
    if (!mm) return;
    static_cast<eng::Callback&>(mm->succeed) = grant;
    mm->ShowReward();
}

void ScreenFrame::SetAchieve(int id) {
    if (GameServiceManager::instance) GameServiceManager::instance->SetAchieve(id);
}

ScreenFrame ScreenFrame::Build(const std::string& name, const std::string& titleKey) {
    ScreenFrame f;
    GameObject* gmObj = GameObject::Create("GM");
    gmObj->tag = "GM";
    gmObj->AddComponent<GameManager>();
    GameObject::Create("MonetizeManager")->AddComponent<MonetizeManager>();
    GameObject* amObj = GameObject::Create("AudioManager");
    amObj->tag = "AM";
    amObj->AddComponentWith<AudioManager>(
        [](AudioManager& am) { am.sounds = AudioManager::LoadDefaultSoundTable(); });

    f.canvas = CreateCanvas(name + "Canvas", 0);
    Background(f.canvas);
    GameObject* bar = Node(f.canvas, "TopBar", {0, 0}, {eng::kCanvasWidth, kTopBar});
    bar->AddComponent<eng::Image>()->color = {0.05f, 0.05f, 0.10f, 0.6f};
    ButtonParts home =
        MakeButton(bar, "HomeButton", "", "house", {0, 0}, {110, 100}, {20, 20}, ButtonStyle::Quiet);
    f.homeButton = home.root;
    Caption(bar, "Title", titleKey, {0, 0}, {300, 120}, {145, 15},
            {44, Palette::kText, eng::TextAnchor::MiddleLeft, true, true, false});
    f.goldText = Counter(bar, "Gold", 450, "coins", Palette::kGold);
    f.diamondsText = Counter(bar, "Diamonds", 762, "cut-diamond", {0.45f, 0.86f, 1.0f, 1.0f});

    f.dragLayer = CreateCanvas(name + "Drag", 5);
    f.popups = CreateCanvas(name + "Popups", 10);

    eng::CanvasGroup* fade = FadePanel(name + "Fade");
    GameObject* changer = GameObject::Create("SceneChanger");
    f.sc = changer->AddComponentWith<SceneChanger>([&](SceneChanger& sc) { sc.cv = fade; });
    const eng::Ref<MenuButton> menu =
        changer->AddComponentWith<MenuButton>([&](MenuButton& m) { m.sc = f.sc; });
    home.button->onClick.AddListener([menu] {
        if (menu) menu->GoHome();
    });

    GameObject* msObj = GameObject::Create("MS");
    msObj->tag = "MS";
    f.ms = msObj->AddComponentWith<MoneySystem>([&](MoneySystem& m) {
        m.moneyText = f.goldText;
        m.diamondsText = f.diamondsText;
    });
    return f;
}
