#include "scenes/StartScene.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/AudioManager.hpp"
#include "frontend/CloudSavesPopUp.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/LanguagueSet.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerHandlers.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/CurrencySummary.hpp"
#include "scenes/SettingsPanel.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace UiKit;
namespace N = StartSceneNames;

// ---- play path ----

int StartPlay::SceneForGuide(int guide) {
    static constexpr std::array<int, 19> kScenes{3, 10, 9, 3, 3, 3, 1, 5, 1, 2, 1, 1, 1, 1, 7, 1, 1, 1, 8};
    const int scene = guide >= 0 && guide <= 18 ? kScenes[static_cast<std::size_t>(guide)] : 1;
    eng::Engine* engine = eng::Engine::Current();
    return engine && !engine->scenes().HasScene(scene) ? 1 : scene;
}

void StartPlay::CheckForPlay() {
    InventorySaver* store = InventorySaver::inv;
    if (store && (store->HasKey(CombatKeys::Guide) || store->HasKey(FrontendKeys::Step))) {
        Play();
        return;
    }
    if (guideCheckPanel) guideCheckPanel->SetActive(true);
}

void StartPlay::Play() {
    if (guideCheckPanel) guideCheckPanel->SetActive(false);
    const int guide = InventorySaver::Store().GetInt(CombatKeys::Guide, 0);
    const int scene = SceneForGuide(guide);
    if (sc) {
        sc->FadeTo(scene);
    } else {
        InventorySaver::Store().SaveWithTime();
        eng::SceneManager::Get().LoadScene(scene);
    }
}

void StartPlay::NoGuide() {
    if (InventorySaver* store = InventorySaver::inv) {
        store->SetInt(CombatKeys::Guide, 19);
        store->SetInt(ItemsKeys::CharacterOnce, 1);
        store->SetInt(FrontendKeys::FirstForge, 1);
        store->SetInt(FrontendKeys::FirstCave, 1);
    }
    Play();
}

// ---- picker visibility ----

void PickerVisibility::Update() {
    if (!animator || !picker) return;
    const bool open = !animator->GetBool(FirstEnterManager::Close);
    const float step = fadeSeconds > 0.0f ? eng::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    float& a = picker->alpha;
    a = open ? std::min(1.0f, a + step) : std::max(0.0f, a - step);
    picker->blocksRaycasts = open;
    picker->interactable = open;
    picker->gameObject()->SetActive(open || a > 0.0f);
}

namespace {

// The picker's names stand still, all four in view; what the picker's rules move is its (empty) content,
// so a drag along the row moves the content against the finger and the choice goes with the finger.
// While the finger is down the list does not snap; let go, it settles on the nearest name.
class PickerDrag : public eng::Component,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
  public:
    eng::Ref<LanguagueSet> set;

    void OnBeginDrag(eng::PointerEventData&) override {
        if (set) set->Scrolling(true);
    }
    void OnDrag(eng::PointerEventData& data) override {
        if (!set || !set->content || set->langPos.empty()) return;
        // Not past the first or the last name.
        const float lo = std::min(set->langPos.front().x, set->langPos.back().x);
        const float hi = std::max(set->langPos.front().x, set->langPos.back().x);
        const eng::Vec2 at = set->content->anchoredPosition();
        set->content->SetAnchoredPosition({std::clamp(at.x - data.delta.x, lo, hi), at.y});
    }
    void OnEndDrag(eng::PointerEventData&) override {
        if (!set) return;
        set->Scrolling(false);
        // Settle at once, as a tap would: left to itself the list creeps there over half a minute.
        if (!set->content || set->langPos.empty()) return;
        const float x = set->content->anchoredPosition().x;
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < set->langPos.size(); ++i)
            if (std::abs(x - set->langPos[i].x) < std::abs(x - set->langPos[nearest].x)) nearest = i;
        set->content->SetAnchoredPosition(set->langPos[nearest]);
    }
};

// Lights the name the picker has chosen; the picker's own rule makes it the largest.
class PickerHighlight : public eng::Component {
  public:
    eng::Ref<LanguagueSet> set;
    std::vector<eng::Ref<eng::Image>> faces;
    eng::Color chosen{0.62f, 0.46f, 0.16f, 1.0f};
    eng::Color other = Palette::kCard;

    void Update() override {
        if (!set) return;
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (faces[i]) faces[i]->color = static_cast<int>(i) == set->selectedLang ? chosen : other;
    }
};

// The captions of `key` in all four languages, `perLine` to a line: what a player sees before choosing.
std::string InEveryLanguage(const std::string& key, std::size_t perLine) {
    std::string out;
    for (int language = 0; language < Localization::kLanguages; ++language) {
        if (language > 0) out += static_cast<std::size_t>(language) % perLine == 0 ? "\n" : " · ";
        out += Strings().Get(key, language);
    }
    return out;
}

// Shows the save store's load problem, once the store has loaded.
class LoadProblemNote : public eng::Component {
  public:
    eng::Ref<eng::GameObject> note;
    eng::Ref<eng::Text> text;
    void Start() override {
        InventorySaver* store = InventorySaver::inv;
        if (!store || store->loadProblem.empty() || !note || !text) return;
        text->text = store->loadProblem;
        note->SetActive(true);
    }
};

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

eng::GameObject* WireGuideQuestion(const Screen& screen, StartPlay& play) {
    const std::string panel = std::string("GuideCanvas/") + N::kGuide;
    const std::string card = panel + "/Card/Face/";
    eng::Ref<StartPlay> ref = &play;
    Bind(screen, card + N::kGuideYes, [ref] {
        if (ref) ref->Play();
    });
    Bind(screen, card + N::kGuideNo, [ref] {
        if (ref) ref->NoGuide();
    });
    return screen.Node(panel);
}

void WireTitle(const Screen& screen, StartPlay& play) {
    eng::Ref<StartPlay> ref = &play;
    Bind(screen, std::string("MenuCanvas/") + N::kPlay, [ref] {
        if (ref) ref->CheckForPlay();
    });
    Bind(screen, std::string("MenuCanvas/") + N::kTitleArt, [ref] {
        if (ref) ref->CheckForPlay();
    });
    WireCurrencySummary(screen, "MenuCanvas/Summary");
    const eng::Ref<eng::GameObject> settings = BuildSettingsPanel();
    Bind(screen, "MenuCanvas/SettingsButton", [settings] {
        if (settings) settings->SetActive(true);
    });
    // The player must know when their stored progress could not be read (and where it was kept).
    auto* shower = screen.Node("MenuCanvas")->AddComponent<LoadProblemNote>();
    shower->note = screen.Node("MenuCanvas/LoadProblem");
    shower->text = screen.Get<eng::Text>("MenuCanvas/LoadProblem/Face/Text");
}

// The offer of the cloud copy: closed until the store finds the cloud copy worth offering.
void WireCloudOffer(const Screen& screen, InventorySaver& store, SceneChanger* changer) {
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
}

} // namespace

InventorySaver* EnsureSaveStore(eng::IPrefs* prefs) {
    if (InventorySaver::inv) return InventorySaver::inv;
    for (InventorySaver* s : eng::Engine::Require().FindObjectsOfType<InventorySaver>())
        return s; // made earlier in the same build, not awake yet
    return eng::GameObject::Create("SaveStore")
        ->AddComponent<InventorySaver>(SaveStoreServices{prefs, nullptr, {}});
}

void BuildStartScene(eng::Engine& engine) {
    eng::Engine::BuildScope scope(engine);
    // The store loads when it wakes, before the first-launch manager decides what to ask.
    InventorySaver* store = EnsureSaveStore();

    // The theme and the click of every button; the settings' volumes apply to them.
    eng::GameObject* am = eng::GameObject::Create("AudioManager");
    am->tag = "AM";
    am->AddComponentWith<AudioManager>(
        [](AudioManager& a) { a.sounds = AudioManager::LoadDefaultSoundTable(); });
    // Save requests of the scene's controls, at most one per few seconds.
    eng::GameObject::Create("AutoSave")->AddComponentWith<StoreAutoSave>([&](StoreAutoSave& a) {
        a.ivs = store;
    });

    auto* fem = eng::GameObject::Create("FirstEnterManager")->AddComponent<FirstEnterManager>();
    if (!store->firstEnterManager) store->firstEnterManager = eng::Ref<eng::Component>(fem);
    eng::GameObject* flow = eng::GameObject::Create("SceneFlow");
    auto* changer = flow->AddComponent<SceneChanger>();
    auto* play = flow->AddComponent<StartPlay>();
    play->sc = changer;

    const Screen screen = Screens().Build("start");
    WireTitle(screen, *play);
    eng::GameObject* guide = WireGuideQuestion(screen, *play);
    play->guideCheckPanel = guide;
    // The tutorial question is laid out open and closed when the scene starts.
    auto* hide = guide->AddComponent<HideAll>();
    hide->hideOnStart = true;
    hide->close = {guide};
    WireFirstLaunch(screen, *fem);
    WireCloudOffer(screen, *store, changer);
    changer->cv = FadePanel();
    if (MonetizeManager::monetize) fem->monetizeManager = MonetizeManager::monetize;
}
