#include "scenes/StartScene.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/CloudRefusedNote.hpp"
#include "frontend/CloudSavesPopUp.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/LanguagueSet.hpp"
#include "frontend/LoadProblemNote.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/MenuSlide.hpp"
#include "frontend/PickerDrag.hpp"
#include "frontend/PickerHighlight.hpp"
#include "frontend/ScreenRow.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/BackupsPanel.hpp"
#include "scenes/Boot.hpp"
#include "scenes/CurrencySummary.hpp"
#include "scenes/DailyPanel.hpp"
#include "scenes/MapPanel.hpp"
#include "scenes/PlaceBar.hpp"
#include "scenes/SettingsPanel.hpp"
#include "scenes/StorePanel.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace UiKit;
namespace N = StartSceneNames;

namespace {

// The captions of `key` in all four languages, `perLine` to a line: what a player sees before choosing.
std::string InEveryLanguage(const std::string& key, std::size_t perLine) {
    std::string out;
    for (int language = 0; language < Localization::kLanguages; ++language) {
        if (language > 0) out += static_cast<std::size_t>(language) % perLine == 0 ? "\n" : " · ";
        out += Strings().Get(key, language);
    }
    return out;
}

FirstEnterManager* Manager() {
    return FirstEnterManager::Instance;
}

void Bind(const Screen& screen, const std::string& path, std::function<void()> fn) {
    screen.Get<eng::Button>(path)->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}

void WirePicker(const Screen& screen, eng::Ref<eng::Animator>& animatorOut) {
    const std::string root = std::string("FirstLaunchCanvas/FirstLaunch/") + N::kPicker;
    eng::GameObject* pickerRoot = screen.Node(root);
    auto* animator = pickerRoot->AddComponent<eng::Animator>();
    animator->SetBool("Close", true); // closed until the first-launch flow opens it
    animatorOut = animator;

    // Before a language is chosen the picker speaks all four.
    screen.Get<eng::Text>(root + "/Face/Title")->text = InEveryLanguage("language_choose", 1);
    screen.Get<eng::Text>(root + "/Face/" + N::kConfirm + "/Face/Caption")->text =
        InEveryLanguage("language_confirm", 2);

    // The list: the four names in a row, the chosen one larger and lit.
    auto* set = screen.Node(root + "/Face")->AddComponent<LanguagueSet>();
    set->content = screen.Get<eng::RectTransform>(root + "/Face/List/Content");
    set->scaleOffset = 1.0f;
    set->scaleSpeed = 8.0f;
    auto* drag = screen.Node(root + "/Face/List")->AddComponent<PickerDrag>();
    drag->set = set;
    auto* highlight = screen.Node(root + "/Face/List")->AddComponent<PickerHighlight>();
    highlight->set = set;
    highlight->other = Palette::kCard;

    eng::Ref<LanguagueSet> setRef = set;
    for (std::size_t i = 0; i < Localization::kLanguages; ++i) {
        const std::string entry = root + "/Face/List/Row/" + N::kLanguagePrefix + std::to_string(i);
        highlight->faces.emplace_back(screen.Get<eng::Image>(entry));
        // A tap on a name brings it to the middle.
        Bind(screen, entry, [setRef, i] {
            if (!setRef || !setRef->content || i >= setRef->langPos.size()) return;
            setRef->content->SetAnchoredPosition(setRef->langPos[i]);
        });
        set->languages.emplace_back(screen.Node(entry));
    }

    eng::Ref<eng::Animator> anim = animator;
    Bind(screen, root + "/Face/" + N::kConfirm, [setRef, anim] {
        if (setRef) setRef->SaveLanguage();
        if (anim) anim->SetBool(FirstEnterManager::Close, true);
        if (FirstEnterManager* m = Manager()) m->OnLocalizeComplete();
    });
}

void WireFirstLaunch(const Screen& screen, FirstEnterManager& fem) {
    const std::string launch = std::string("FirstLaunchCanvas/") + N::kFirstLaunch + "/";
    eng::GameObject* root = screen.Node(launch.substr(0, launch.size() - 1));
    eng::Ref<eng::Animator> animator;
    WirePicker(screen, animator);
    auto* visibility = root->AddComponent<PickerVisibility>();
    visibility->animator = animator;
    visibility->picker = screen.Get<eng::CanvasGroup>(launch + N::kPicker);

    const std::string terms = launch + N::kTerms;
    const std::string gdpr = launch + N::kGdpr;
    Bind(screen, terms + "/Face/" + N::kAccept, [] {
        if (FirstEnterManager* m = Manager()) m->OnTermsOfUseAccepted();
    });
    Bind(screen, gdpr + "/Face/" + N::kDecline, [] {
        if (FirstEnterManager* m = Manager()) m->OnGdprSet(false);
    });
    Bind(screen, gdpr + "/Face/" + N::kAgree, [] {
        if (FirstEnterManager* m = Manager()) m->OnGdprSet(true);
    });

    fem.localizationObject = root;
    fem.localizationAnimator = animator;
    fem.termsOfUseObject = screen.Node(terms);
    fem.gdprObject = screen.Node(gdpr);
}

eng::GameObject* WireGuideQuestion(const Screen& screen, MenuManager& menu) {
    const std::string panel = std::string("GuideCanvas/") + N::kGuide;
    const std::string card = panel + "/Card/Face/";
    eng::Ref<MenuManager> ref = &menu;
    Bind(screen, card + N::kGuideYes, [ref] {
        if (ref) ref->Play();
    });
    Bind(screen, card + N::kGuideNo, [ref] {
        if (ref) ref->NoGuide();
    });
    return screen.Node(panel);
}

// A part of the menu that shows and hides by its animator's "Close", sliding by `shift`.
eng::Ref<eng::Animator> Slide(const Screen& screen, const std::string& path, bool closed, eng::Vec2 shift) {
    eng::GameObject* obj = screen.Node(path);
    auto* animator = obj->AddComponent<eng::Animator>();
    animator->SetBool("Close", closed);
    obj->AddComponentWith<MenuSlide>([&](MenuSlide& m) {
        m.animator = animator;
        m.group = screen.Get<eng::CanvasGroup>(path);
        m.rect = obj->GetComponent<eng::RectTransform>();
        m.shift = shift;
    });
    return animator;
}

void WireMenu(const Screen& screen, MenuManager& menu, const eng::Ref<SceneChanger>& changer,
              const ContentRegistry& content) {
    const std::string root = "MenuCanvas/";
    eng::Ref<MenuManager> ref = &menu;
    // The idle page drops away when a tab opens; the tab's panel comes in from the side.
    for (const char* part : {N::kTitleArt, N::kPlay, N::kPlaces, N::kTabs})
        menu.anim.push_back(Slide(screen, root + part, false, {0.0f, 120.0f}));
    menu.tablet = Slide(screen, root + N::kPlate, true, {0.0f, -60.0f});
    menu.back = Slide(screen, root + N::kBack, true, {-60.0f, 0.0f});
    menu.tabletText = screen.Get<eng::Text>(root + N::kPlate + "/Face/Text");
    menu.panels.emplace_back(); // tab 0: none
    menu.buttonsText.emplace_back();
    for (std::size_t i = 0; i < N::kTabNames.size(); ++i) {
        const std::string tab = root + N::kTabs + "/" + N::kTabNames[i] + "Tab";
        menu.panels.push_back(Slide(screen, root + N::kTabNames[i] + "Panel", true, {120.0f, 0.0f}));
        menu.buttonsText.emplace_back(screen.Get<eng::Text>(tab + "/Face/Caption"));
        const int index = static_cast<int>(i) + 1;
        // The tab's own sound is the menu's: it clicks only when it acts.
        screen.Get<eng::Button>(tab)->onClick.AddListener([ref, index] {
            if (ref) ref->ChangeTap(index);
        });
    }
    // The tabs' contents.
    BuildMapPanel(screen.Node(root + "MapsPanel"), content);
    const BackupsPanelParts backups = BuildBackupsPanel(screen.Node(root + "BackupsPanel"), changer);
    backups.viewer->animator = menu.panels[N::kBackupsTab];
    menu.info = backups.info;
    // The record now as the tab opens, not as the menu started.
    const eng::Ref<DataLogViewer> viewer = backups.viewer;
    screen.Get<eng::Button>(root + N::kTabs + "/BackupsTab")->onClick.AddListener([viewer] {
        if (viewer) viewer->LoadCurrentData();
    });
    // The day's rewards: shown again, and refreshed, each time the tab opens.
    const DailyPanel daily = DailyPanel::Build(screen.Node(root + "DailyPanel"), content.daily());
    screen.Get<eng::Button>(root + N::kTabs + "/DailyTab")->onClick.AddListener([daily] { daily.Open(); });
    // The in-app store, with its exchanges and the sandbox store's confirmation.
    StorePanel::Build(screen.Node(root + "StorePanel"), content,
                      GameBoot::Current() ? GameBoot::Current()->sandboxStore() : nullptr);
    ArrangeRow(screen.Node(root + N::kTabs));
    screen.Get<eng::Button>(root + N::kBack)->onClick.AddListener([ref] {
        if (ref) ref->OnButtonClick();
    });
    Bind(screen, root + N::kPlay, [ref] {
        if (ref) ref->CheckForPlay();
    });
    Bind(screen, root + N::kTitleArt, [ref] {
        if (ref) ref->CheckForPlay();
    });
    BuildPlaceBar(screen.Node(root + N::kPlaces), changer, 0);

    WireCurrencySummary(screen, root + "Summary");
    BuildSettings(screen.Node(root + "SettingsPanel/Body"), content.links());
    // The player must know when their stored progress could not be read (and where it was kept).
    auto* shower = screen.Node("MenuCanvas")->AddComponent<LoadProblemNote>();
    shower->note = screen.Node("MenuCanvas/LoadProblem");
    shower->text = screen.Get<eng::Text>("MenuCanvas/LoadProblem/Face/Text");
}

// The offer of the cloud copy (assets/ui/cloud.json): closed until the store finds the cloud copy worth
// offering, or the note that it cannot be read.
void WireCloudOffer(InventorySaver& store, SceneChanger* changer) {
    const Screen screen = Screens().Build("cloud");
    const std::string panel = "CloudCanvas/CloudPanel";
    auto* popUp = screen.Node(panel)->AddComponent<CloudSavesPopUp>();
    popUp->sceneChanger = changer;
    eng::Ref<CloudSavesPopUp> ref = popUp;
    Bind(screen, panel + "/Card/Face/CloudLoad", [ref] {
        if (ref) ref->LoadDataFromCloud();
    });
    Bind(screen, panel + "/Card/Face/CloudKeep", [ref] {
        if (ref) ref->Close();
    });
    screen.Node(panel)->SetActive(false);
    store.cloudSavesPopUp = screen.Node(panel);

    const std::string refused = "CloudCanvas/CloudRefused";
    auto* note = screen.Node(refused)->AddComponent<CloudRefusedNote>();
    note->detail = screen.Get<eng::Text>(refused + "/Card/Face/Detail");
    eng::Ref<CloudRefusedNote> noteRef = note;
    Bind(screen, refused + "/Card/Face/Ok", [noteRef] {
        if (noteRef) noteRef->Close();
    });
    store.cloudRefusedNote = screen.Node(refused);
}

} // namespace

InventorySaver* EnsureSaveStore(eng::IPrefs* prefs) {
    if (InventorySaver::Exists()) return &InventorySaver::Store();
    for (InventorySaver* s : eng::Engine::Require().FindObjectsOfType<InventorySaver>())
        return s; // made earlier in the same build, not awake yet
    return eng::GameObject::Create("SaveStore")
        ->AddComponent<InventorySaver>(SaveStoreServices{prefs, nullptr, {}});
}

void BuildStartScene(eng::Engine& engine, const ContentRegistry& content) {
    eng::Engine::BuildScope scope(engine);
    // The store loads when it wakes, before the first-launch manager decides what to ask.
    InventorySaver* store = EnsureSaveStore();

    // The theme and the click of every button; the settings' volumes apply to them.
    eng::GameObject* am = eng::GameObject::Create("AudioManager");
    am->tag = "AM";
    am->AddComponentWith<AudioManager>([&](AudioManager& a) { a.sounds = content.sounds(); });
    // Save requests of the scene's controls, at most one per few seconds.
    eng::GameObject::Create("AutoSave")->AddComponentWith<StoreAutoSave>([&](StoreAutoSave& a) {
        a.ivs = store;
    });

    auto* fem = eng::GameObject::Create("FirstEnterManager")->AddComponent<FirstEnterManager>();
    if (!store->firstEnterManager) store->firstEnterManager = eng::Ref<eng::Component>(fem);
    eng::GameObject* flow = eng::GameObject::Create("SceneFlow");
    auto* changer = flow->AddComponent<SceneChanger>();
    auto* menu = flow->AddComponent<MenuManager>();
    menu->sc = changer;

    const Screen menuScreen = Screens().Build("menu");
    WireMenu(menuScreen, *menu, changer, content);
    const Screen screen = Screens().Build("start");
    eng::GameObject* guide = WireGuideQuestion(screen, *menu);
    menu->guideCheckPanel = guide;
    // The tutorial question is laid out open and closed when the scene starts.
    auto* hide = guide->AddComponent<HideAll>();
    hide->hideOnStart = true;
    hide->close = {guide};
    WireFirstLaunch(screen, *fem);
    WireCloudOffer(*store, changer);
    changer->cv = FadePanel();
    if (MonetizeManager::monetize) fem->monetizeManager = MonetizeManager::monetize;
}
