/*
 * Runs one tutorial conversation as a routine, starting from the stored Guide and Step. OnEnable
 * calls GetGuide, which either copies the due conversation into three parallel queues and starts
 * Conversation, or deactivates the object. Conversation pops the queues together, locks the
 * controls, types the text, unlocks what the entry names and waits for the next flag, which Next
 * sets. The canAttack flag is shared with combat, so a conversation that ends or is cut short must
 * set it true again.
 */
#include "frontend/DialogueManager.hpp"

#include "combat/CombatKeys.hpp"
#include "core/AchievementSignal.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/StoreAutoSave.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/engine/GameObject.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// The length of the UTF-8 character that starts at `s[i]`: a sentence types letter by letter, never
// half a letter.
std::size_t CharLength(const std::string& s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length: 0xC3 shifted right by 5 is 0x6, so two
    // bytes. A stray continuation byte counts as one, which keeps the typing loop moving.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    n = std::min(n, s.size() - i);
    // A broken sequence ends before the first byte that does not continue it, so the result is
    // still at least 1.
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;
    return n;
}

} // namespace

void DialogueManager::OnEnable() {
    GetGuide();
}

void DialogueManager::OnDisable() {
    // A conversation cut short (the scene left, the panel closed) must not keep the enemies waiting in the
    // scenes that follow.
    talking_ = false;
    waiting_ = false;
    canAttack = true;
}

eng::Button* DialogueManager::ButtonAt(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= buttons.size()) return nullptr;
    return buttons[static_cast<std::size_t>(i)].get();
}

void DialogueManager::Trigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void DialogueManager::GetGuide() {
    // A conversation already running must stop before the queues it reads are cleared and
    // refilled.
    StopAllRoutines();
    talking_ = false;
    waiting_ = false;
    sentences.clear();
    hided.clear();
    buttonsUnhide.clear();
    // A press that came while no sentence was waiting belongs to no sentence of this conversation.
    next = false;
    const InventorySaver& store = InventorySaver::Store();
    index = store.GetInt(CombatKeys::Guide, 0);
    // A player the menu has not asked about the tutorial yet (no step stored) meets none of it here.
    const bool asked = store.HasKey(CombatKeys::Guide) || store.HasKey(FrontendKeys::Step);
    if (!asked || index >= stopUp) {
        canAttack = true;
        gameObject()->SetActive(false);
        return;
    }
    step = store.GetInt(FrontendKeys::Step, 0);
    const Scenes* nearest = nullptr;
    for (const Scenes& s : scenes) {
        // The first entry with this id that is not held wins. A held one cannot become the nearest
        // either, since its id is not below index.
        if (s.id == index && !(held && held(s))) {
            canAttack = false;
            const std::vector<std::string>& text = s.Sentences(store.GetInt(CoreKeys::Languague, 0));
            // A stored step of 2 with five entries queues entries 2, 3 and 4. A step at or past
            // the end queues nothing, and Conversation goes straight to its closing part.
            const auto from = static_cast<std::size_t>(std::max(step, 0));
            for (std::size_t i = from; i < text.size(); ++i) {
                sentences.push_back(text[i]);
                hided.push_back(i < s.hideDialogue.size() && s.hideDialogue[i]);
                buttonsUnhide.push_back(i < s.buttonUnhide.size() ? s.buttonUnhide[i] : ButtonsUnhide{});
            }
            talking_ = true;
            StartRoutine(Conversation());
            return;
        }
        // With index 7 and ids 3 and 5 the distances are 4 and 2, so 5 is kept.
        if (s.id < index && (!nearest || index - s.id < index - nearest->id)) nearest = &s;
    }
    canAttack = true;
    HideAll();
    if (!nearest && !scenes.empty()) nearest = &scenes.front();
    // The 0 means that no control is bound to Next, as there is no dialogue to move on.
    if (nearest && !nearest->buttonUnhide.empty()) UnhideSomes(nearest->buttonUnhide.back().buttonId, 0);
    gameObject()->SetActive(false);
}

eng::Routine DialogueManager::Conversation() {
    bool first = true;
    while (!sentences.empty()) {
        const std::string s = sentences.front();
        const bool h = hided.front();
        const ButtonsUnhide r = buttonsUnhide.front();
        sentences.pop_front();
        hided.pop_front();
        buttonsUnhide.pop_front();

        current_ = r;
        HideAll();
        if (s.empty()) {
            // The marker that hands the controls to the player.
            canAttack = true;
            UnhideSomes(r.buttonId, r.lastButton);
            continue;
        }
        // Bound before the typing starts, so a tap during it is remembered in next and ends the
        // wait as soon as the reading pause is over. The removal after the wait uses the same
        // condition.
        if (r.lastButton == 0 && btn) btn->onClick.AddListener(this, &DialogueManager::Next);
        if (first) {
            Trigger("start");
            co_await eng::Seconds(kPanelSeconds);
            first = false;
        }
        Trigger("speak");
        if (chat) chat->text.clear();
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t n = CharLength(s, i);
            if (chat) chat->text.append(s, i, n);
            i += n;
            co_await eng::Seconds(kLetterSeconds);
        }
        Trigger("stop");
        co_await eng::Seconds(kReadSeconds);
        UnhideSomes(r.buttonId, r.lastButton);
        if (h) Trigger("hide");
        waiting_ = true;
        co_await eng::Until([this] { return next; });
        waiting_ = false;

        if (chat) chat->text.clear();
        next = false;
        if (r.lastButton == 0 && btn) btn->onClick.RemoveListener(this, &DialogueManager::Next);
        ++step;
        InventorySaver::Store().SetInt(FrontendKeys::Step, step);
        StoreAutoSave::Request();
        // "hide" sent the panel aside, so it has to come back before another sentence is typed; an
        // empty marker or the end needs no panel.
        if (h && !sentences.empty() && !sentences.front().empty()) {
            Trigger("start");
            co_await eng::Seconds(kPanelSeconds);
        }
    }

    InventorySaver& store = InventorySaver::Store();
    step = 0;
    store.SetInt(FrontendKeys::Step, 0);
    // A level that moved the tutorial on while this conversation ran keeps the step it gave.
    index = std::max(index + 1, store.GetInt(CombatKeys::Guide, 0));
    // From index 4 with 4 still stored this writes 5; if 7 was stored meanwhile, it writes 7.
    store.SetInt(CombatKeys::Guide, index);
    StoreAutoSave::Request();
    if (index == kFinished) ReachAchievement(kAchievement);
    talking_ = false;
    canAttack = true;
    Trigger("quit");
    co_await eng::Seconds(kPanelSeconds);
    co_await eng::NextFrame();
    EndConversation();
    // Raised last, so listeners find the new step already in the store and the object deactivated.
    finished.Invoke(index);
}

// Only sets a flag that Conversation polls. Dropping the listener first makes the requested
// control count once per request.
void DialogueManager::Next() {
    if (lastButton) lastButton->onClick.RemoveListener(this, &DialogueManager::Next);
    next = true;
}

void DialogueManager::HideAll() {
    for (const auto& b : buttons)
        if (b) b->locked = true;
}

// Unlocks without locking anything, so callers run HideAll first. An id outside the list is
// skipped, and a control named only as lastButtonId gets the listener but stays locked.
void DialogueManager::UnhideSomes(const std::vector<int>& unhide, int lastButtonId) {
    for (int k : unhide)
        if (eng::Button* b = ButtonAt(k)) b->locked = false;
    lastButton = nullptr;
    if (lastButtonId != 0) {
        lastButton = ButtonAt(lastButtonId);
        if (lastButton) lastButton->onClick.AddListener(this, &DialogueManager::Next);
    }
}

void DialogueManager::EndConversation() {
    gameObject()->SetActive(false);
}
