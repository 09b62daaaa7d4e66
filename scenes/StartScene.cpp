#include "scenes/StartScene.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/FirstEnterManager.hpp"
#include "frontend/HideAll.hpp"
#include "frontend/LanguagueSet.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "scenes/UiKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>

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
    if (store && (store->HasKey("Guide") || store->HasKey("Step"))) {
        Play();
        return;
    }
    if (guideCheckPanel) guideCheckPanel->SetActive(true);
}

void StartPlay::Play() {
    if (guideCheckPanel) guideCheckPanel->SetActive(false);
    const int guide = InventorySaver::inv ? InventorySaver::inv->GetInt("Guide", 0) : 0;
    const int scene = SceneForGuide(guide);
    if (sc) {
        sc->FadeTo(scene);
    } else {
        if (InventorySaver::inv) InventorySaver::inv->SaveWithTime();
        eng::SceneManager::Get().LoadScene(scene);
    }
}

void StartPlay::NoGuide() {
    if (InventorySaver* store = InventorySaver::inv) {
        store->SetInt("Guide", 19);
        store->SetInt("CharacterOnce", 1);
        store->SetInt("FirstForge", 1);
        store->SetInt("FirstCave", 1);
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

// The picker list scrolls under the finger; while it is held the list does not snap.
class PickerScroll : public eng::ScrollRect {
  public:
    eng::Ref<LanguagueSet> set;
    void OnBeginDrag(eng::PointerEventData& data) override {
        eng::ScrollRect::OnBeginDrag(data);
        if (set) set->Scrolling(true);
    }
    void OnEndDrag(eng::PointerEventData& data) override {
        eng::ScrollRect::OnEndDrag(data);
        if (!set) return;
        set->Scrolling(false);
        // The list settles on the name nearest the middle, as a tap on it would: left to itself it
        // creeps there over half a minute, and a drag past either end would leave the middle empty.
        if (!set->content || set->langPos.empty()) return;
        const float x = set->content->anchoredPosition().x;
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < set->langPos.size(); ++i)
            if (std::abs(x - set->langPos[i].x) < std::abs(x - set->langPos[nearest].x)) nearest = i;
        set->content->SetAnchoredPosition(set->langPos[nearest]);
    }
};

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

constexpr float kEntrySpacing = 300.0f;
constexpr std::array<const char*, 4> kLanguageNames{"language_name_ru", "language_name_en",
                                                    "language_name_uk", "language_name_hi"};

FirstEnterManager* Manager() {
    return FirstEnterManager::Instance;
}

eng::GameObject* BuildPicker(eng::GameObject* parent, eng::Ref<eng::Animator>& animatorOut) {
    eng::GameObject* card = Card(parent, N::kPicker, {0.5f, 0.5f}, {940, 800});
    eng::GameObject* pickerRoot = card->parent();
    auto* group = pickerRoot->AddComponent<eng::CanvasGroup>();
    group->alpha = 0.0f;
    auto* animator = pickerRoot->AddComponent<eng::Animator>();
    animator->SetBool("Close", true); // closed until the first-launch flow opens it
    animatorOut = animator;

    Icon(card, "Globe", "globe", {0.5f, 0.0f}, {120, 120}, {0, 50}, Palette::kGold);
    Caption(card, "Title", "language_choose", {0.5f, 0.0f}, {860, 90}, {0, 190}, Title(60));

    // The list: a clipped strip with the four names, the chosen one in the middle and larger.
    eng::GameObject* viewport =
        Rect(card, "List", {0.5f, 0.0f}, {860, 240}, {0, 300}, Palette::kInset, 30.0f)->gameObject();
    Rect(viewport, "Marker", {0.5f, 0.5f}, {300, 200}, {}, {0.96f, 0.70f, 0.22f, 0.18f}, 28.0f)
        ->raycastTarget = false;
    eng::GameObject* content = Node(viewport, "Content", {0.5f, 0.5f}, {kEntrySpacing * 4, 200});
    auto* set = card->AddComponent<LanguagueSet>();
    set->content = content->GetComponent<eng::RectTransform>();
    set->scaleOffset = 1.0f;
    set->scaleSpeed = 8.0f;
    auto* scroll = viewport->AddComponent<PickerScroll>();
    scroll->content = set->content;
    scroll->vertical = false;
    scroll->inertia = false;
    scroll->movementType = eng::MovementType::Unrestricted;
    scroll->set = set;

    eng::Ref<LanguagueSet> setRef = set;
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        // Entry 0 sits at the content's centre: its centring position is the content at rest.
        eng::GameObject* entry =
            Rect(content, N::kLanguagePrefix + std::to_string(i), {0.5f, 0.5f}, {270, 150},
                 {kEntrySpacing * static_cast<float>(i), 0.0f}, Palette::kCard, 26.0f)
                ->gameObject();
        Label(entry, "Name", Strings().Get(kLanguageNames[i], 0), {0.5f, 0.5f}, {260, 140}, {},
              TextStyle{44, Palette::kText, eng::TextAnchor::MiddleCenter, true, false, false});
        // A tap on a name brings it to the middle.
        entry->AddComponent<eng::Button>()->onClick.AddListener([setRef, i] {
            if (!setRef || !setRef->content || i >= setRef->langPos.size()) return;
            setRef->content->SetAnchoredPosition(setRef->langPos[i]);
        });
        set->languages.emplace_back(entry);
    }

    ButtonParts confirm =
        MakeButton(card, N::kConfirm, "language_confirm", "check-mark", {0.5f, 1.0f}, {640, 150}, {0, -50});
    eng::Ref<eng::Animator> anim = animator;
    confirm.button->onClick.AddListener([setRef, anim] {
        if (setRef) setRef->SaveLanguage();
        if (anim) anim->SetBool(FirstEnterManager::Close, true);
        if (FirstEnterManager* m = Manager()) m->OnLocalizeComplete();
    });
    return pickerRoot;
}

eng::GameObject* BuildQuestion(eng::GameObject* parent, const char* name, const char* icon, const char* title,
                               const char* text, float height) {
    eng::GameObject* card = Card(parent, name, {0.5f, 0.5f}, {960, height});
    Icon(card, "Icon", icon, {0.5f, 0.0f}, {110, 110}, {0, 44}, Palette::kGold);
    Caption(card, "Title", title, {0.5f, 0.0f}, {880, 90}, {0, 170}, Title(58));
    Caption(card, "Text", text, {0.5f, 0.0f}, {860, height - 520}, {0, 280}, Body(40));
    return card->parent();
}

void BuildFirstLaunch(FirstEnterManager& fem) {
    eng::GameObject* canvas = CreateCanvas("FirstLaunchCanvas", 20);
    eng::GameObject* root = Fill(canvas, N::kFirstLaunch);
    Shade(root);

    eng::Ref<eng::Animator> animator;
    eng::GameObject* picker = BuildPicker(root, animator);
    auto* visibility = root->AddComponent<PickerVisibility>();
    visibility->animator = animator;
    visibility->picker = picker->GetComponent<eng::CanvasGroup>();

    eng::GameObject* terms =
        BuildQuestion(root, N::kTerms, "scroll-unfurled", "terms_title", "terms_text", 1000);
    eng::GameObject* termsCard = terms->GetChild(0);
    MakeButton(termsCard, N::kAccept, "terms_accept", "check-mark", {0.5f, 1.0f}, {640, 150}, {0, -50})
        .button->onClick.AddListener([] {
            if (FirstEnterManager* m = Manager()) m->OnTermsOfUseAccepted();
        });

    eng::GameObject* gdpr = BuildQuestion(root, N::kGdpr, "padlock", "consent_title", "consent_text", 1000);
    eng::GameObject* gdprCard = gdpr->GetChild(0);
    MakeButton(gdprCard, N::kDecline, "consent_no", "", {0.0f, 1.0f}, {420, 150}, {40, -50},
               ButtonStyle::Quiet)
        .button->onClick.AddListener([] {
            if (FirstEnterManager* m = Manager()) m->OnGdprSet(false);
        });
    MakeButton(gdprCard, N::kAgree, "consent_yes", "", {1.0f, 1.0f}, {420, 150}, {-40, -50})
        .button->onClick.AddListener([] {
            if (FirstEnterManager* m = Manager()) m->OnGdprSet(true);
        });

    // Closed until the save record says which question is open.
    terms->SetActive(false);
    gdpr->SetActive(false);
    root->SetActive(false);

    fem.localizationObject = root;
    fem.localizationAnimator = animator;
    fem.termsOfUseObject = terms;
    fem.gdprObject = gdpr;
}

eng::GameObject* BuildGuideQuestion(StartPlay& play) {
    eng::GameObject* canvas = CreateCanvas("GuideCanvas", 10);
    eng::GameObject* root = Fill(canvas, N::kGuide);
    Shade(root);
    // Tall enough that the two answers sit under the question, not over it.
    eng::GameObject* card = Card(root, "Card", {0.5f, 0.5f}, {940, 820});
    Icon(card, "Icon", "open-book", {0.5f, 0.0f}, {120, 120}, {0, 50}, Palette::kGold);
    Caption(card, "Question", "guide_question", {0.5f, 0.0f}, {860, 170}, {0, 190}, Title(56));
    eng::Ref<StartPlay> ref = &play;
    MakeButton(card, N::kGuideYes, "guide_yes", "open-book", {0.5f, 1.0f}, {840, 130}, {0, -200},
               ButtonStyle::Secondary)
        .button->onClick.AddListener([ref] {
            if (ref) ref->Play();
        });
    MakeButton(card, N::kGuideNo, "guide_no", "crossed-swords", {0.5f, 1.0f}, {840, 130}, {0, -50})
        .button->onClick.AddListener([ref] {
            if (ref) ref->NoGuide();
        });
    return root;
}

void BuildTitle(eng::GameObject* canvas, StartPlay& play) {
    Background(canvas, {0.20f, 0.18f, 0.40f, 1.0f});
    // A glow behind the emblem and the emblem itself.
    Icon(canvas, "Halo", "ui/circle", {0.5f, 0.0f}, {860, 860}, {0, 200}, {0.45f, 0.35f, 0.85f, 0.10f});
    Icon(canvas, "Glow", "ui/circle", {0.5f, 0.0f}, {700, 700}, {0, 280}, {0.45f, 0.35f, 0.85f, 0.16f});
    Icon(canvas, "Emblem", "dragon-head", {0.5f, 0.0f}, {500, 500}, {0, 380}, {0.98f, 0.78f, 0.35f, 0.95f});
    Label(canvas, "Title", "TAPFORGE", {0.5f, 0.0f}, {1000, 200}, {0, 960},
          TextStyle{150, Palette::kGold, eng::TextAnchor::MiddleCenter, true, false, true});
    Icon(canvas, "SwordsLeft", "crossed-swords", {0.5f, 0.0f}, {90, 90}, {-330, 1160}, Palette::kTextDim);
    Caption(canvas, "Tagline", "tap_to_start", {0.5f, 0.0f}, {560, 90}, {0, 1160},
            TextStyle{36, Palette::kTextDim, eng::TextAnchor::MiddleCenter, false, true, false});
    Icon(canvas, "SwordsRight", "crossed-swords", {0.5f, 0.0f}, {90, 90}, {330, 1160}, Palette::kTextDim);

    eng::Ref<StartPlay> ref = &play;
    MakeButton(canvas, N::kPlay, "play", "play-button", {0.5f, 0.0f}, {640, 190}, {0, 1300})
        .button->onClick.AddListener([ref] {
            if (ref) ref->CheckForPlay();
        });

    // The player must know when their stored progress could not be read (and where it was kept).
    eng::GameObject* note = Card(canvas, "LoadProblem", {0.5f, 0.0f}, {980, 200}, {0, 60})->parent();
    auto* shower = canvas->AddComponent<LoadProblemNote>();
    shower->note = note;
    shower->text =
        Label(note->GetChild(0), "Text", "", {0.5f, 0.5f}, {920, 180}, {},
              TextStyle{30, {1.0f, 0.80f, 0.55f, 1.0f}, eng::TextAnchor::MiddleCenter, false, true, false});
    note->SetActive(false);

    Label(
        canvas, "Credits",
        "Icons: Lorc, Delapouite and others, game-icons.net, CC BY 3.0. Fonts: Noto, SIL Open Font License.",
        {0.5f, 1.0f}, {1000, 90}, {0, -30},
        TextStyle{26, {0.55f, 0.57f, 0.70f, 1.0f}, eng::TextAnchor::MiddleCenter, false, true, false});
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

    auto* fem = eng::GameObject::Create("FirstEnterManager")->AddComponent<FirstEnterManager>();
    if (!store->firstEnterManager) store->firstEnterManager = eng::Ref<eng::Component>(fem);
    eng::GameObject* menu = CreateCanvas("MenuCanvas", 0);
    eng::GameObject* flow = eng::GameObject::Create("SceneFlow");
    auto* changer = flow->AddComponent<SceneChanger>();
    auto* play = flow->AddComponent<StartPlay>();
    play->sc = changer;

    BuildTitle(menu, *play);
    eng::GameObject* guide = BuildGuideQuestion(*play);
    play->guideCheckPanel = guide;
    // The tutorial question is laid out open and closed when the scene starts.
    auto* hide = guide->AddComponent<HideAll>();
    hide->hideOnStart = true;
    hide->close = {guide};
    BuildFirstLaunch(*fem);
    changer->cv = FadePanel();
    if (MonetizeManager::monetize) fem->monetizeManager = MonetizeManager::monetize;
}
