/*
 * Drives the start menu through its animators' "Close" flags. ChangeTap hides the main buttons and
 * OpenTab then brings in the plate, the back button and the panel; CloseTab undoes this in
 * reverse. These routines and Unlock share delay as their lock, holding it from their first line
 * to their last. CheckForPlay reaches Play directly or by way of the question, and Play marks the
 * menu as leaving before it hands over to the scene of the stored tutorial step.
 */
#include "frontend/MenuManager.hpp"

#include "combat/CombatKeys.hpp"
#include "combat/Sfx.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "items/ItemsKeys.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"

#include <array>

namespace {
constexpr float kOpenWait = 1.5f;
constexpr float kPanelWait = 0.6f;
constexpr float kSettleWait = 0.5f;
} // namespace

int MenuManager::SceneForGuide(int guide) {
    // Step 2 leads to scene 9 and step 18 to scene 8; the 19 that NoGuide stores lies past the
    // table and leads to scene 1.
    const int scene = guide >= 0 && guide <= 18 ? kGuideScenes[static_cast<std::size_t>(guide)] : 1;
    eng::Engine* engine = eng::Engine::Current();
    return engine && !engine->scenes().HasScene(scene) ? 1 : scene;
}

void MenuManager::SetClose(const eng::Ref<eng::Animator>& a, bool close) {
    if (a) a->SetBool("Close", close);
}

eng::Animator* MenuManager::Panel(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= panels.size()) return nullptr;
    return panels[static_cast<std::size_t>(i)].get();
}

void MenuManager::Start() {
    StartRoutine(Unlock());
}

eng::Routine MenuManager::Unlock() {
    delay = true;
    co_await eng::Seconds(kInputLockSeconds);
    delay = false;
}

void MenuManager::ChangeTap(int i) {
    if (delay || index == kLeaving) return;
    PlaySfx("Click");
    for (const auto& a : anim)
        SetClose(a, true);
    index = i;
    if (tabletText) {
        // A tab without a label clears the plate, so the previous tab's name does not linger.
        const bool named = i >= 0 && static_cast<std::size_t>(i) < buttonsText.size() &&
                           buttonsText[static_cast<std::size_t>(i)];
        tabletText->text = named ? buttonsText[static_cast<std::size_t>(i)]->text : std::string();
    }
    StartRoutine(OpenTab());
}

eng::Routine MenuManager::OpenTab() {
    delay = true;
    // Gives the main buttons time to leave before the tab's parts come in over their place.
    co_await eng::Seconds(kOpenWait);
    SetClose(tablet, false);
    SetClose(back, false);
    if (eng::Animator* p = Panel(index)) p->SetBool("Close", false);
    co_await eng::Seconds(kPanelWait);
    delay = false;
}

void MenuManager::OnButtonClick() {
    if (!delay && index != kLeaving) StartRoutine(CloseTab());
    // Still sees tab 3 although CloseTab was just started, since that routine resets index only
    // after its waits. This part runs even while input is locked.
    if (index == 3 && info) info->SetActive(false);
}

eng::Routine MenuManager::CloseTab() {
    delay = true;
    SetClose(tablet, true);
    SetClose(back, true);
    if (eng::Animator* p = Panel(index)) p->SetBool("Close", true);
    co_await eng::Seconds(kPanelWait);
    for (const auto& a : anim) {
        SetClose(a, false);
        // One button is released per frame, so they come back one after another.
        co_await eng::NextFrame();
    }
    co_await eng::Seconds(kSettleWait);
    index = 0;
    delay = false;
}

void MenuManager::CheckForPlay() {
    const InventorySaver& store = InventorySaver::Store();
    // Presence counts, not the value: a stored step of 0 already skips the question.
    if (store.HasKey(CombatKeys::Guide) || store.HasKey(FrontendKeys::Step)) {
        Play();
        return;
    }
    if (guideCheckPanel) guideCheckPanel->SetActive(true);
}

void MenuManager::Play() {
    if (guideCheckPanel) guideCheckPanel->SetActive(false);
    for (const auto& a : anim)
        SetClose(a, true);
    // At this index ChangeTap and OnButtonClick start nothing more.
    index = kLeaving;
    InventorySaver& store = InventorySaver::Store();
    // The answer is kept: the tutorial starts now, and the question is not asked again.
    if (!store.HasKey(CombatKeys::Guide)) store.SetInt(CombatKeys::Guide, 0);
    const int scene = SceneForGuide(store.GetInt(CombatKeys::Guide, 0));
    if (sc) {
        sc->FadeTo(scene); // saves with the time first
        return;
    }
    InventorySaver::Store().SaveWithTime();
    eng::SceneManager::Get().LoadScene(scene);
}

void MenuManager::NoGuide() {
    InventorySaver& store = InventorySaver::Store();
    // These must be stored before Play, which would otherwise find no step and start the tutorial
    // at 0. The other three keys mark their one-time lessons as done.
    store.SetInt(CombatKeys::Guide, 19);
    store.SetInt(ItemsKeys::CharacterOnce, 1);
    store.SetInt(FrontendKeys::FirstForge, 1);
    store.SetInt(FrontendKeys::FirstCave, 1);
    Play();
}
