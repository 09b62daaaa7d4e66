#include "app/TutorialPlayer.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/DialogueManager.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/SceneLink.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TestInput.hpp"
#include "scenes/ArmoryScene.hpp"
#include "scenes/ForgeScene.hpp"
#include "scenes/ShopScene.hpp"
#include "scenes/StartScene.hpp"
#include "scenes/TutorialDialogue.hpp"

namespace {

bool Shown(const eng::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

// A pop-up's "Ok" that is up (a refusal: no ore, no gold, a full bag).
eng::GameObject* OpenRefusal() {
    eng::Engine* e = eng::Engine::Current();
    if (!e) return nullptr;
    for (const auto& obj : e->objects())
        if (obj->name == "Ok" && obj->activeInHierarchy() && obj->GetComponent<eng::Button>())
            return obj.get();
    return nullptr;
}

} // namespace

int TutorialPlayer::Step() {
    return InventorySaver::Exists() ? InventorySaver::Store().GetInt(CombatKeys::Guide, 0) : 0;
}

bool TutorialPlayer::finished() const {
    return Step() >= DialogueManager::kFinished;
}

bool TutorialPlayer::Press(eng::GameObject* obj) {
    if (!Shown(obj)) return false;
    eng::TestInput::Tap(obj);
    nextStep_ = clock_ + kStepSeconds;
    return true;
}

bool TutorialPlayer::Act(double clock) {
    clock_ = clock;
    eng::Engine* e = eng::Engine::Current();
    if (!e || finished()) return false;
    if (clock_ < nextStep_) return true;
    const int scene = e->scenes().ActiveSceneIndex();
    if (scene == 0) {
        // The first launch asks three questions; then the menu plays into the step's scene.
        for (const char* answer :
             {StartSceneNames::kConfirm, StartSceneNames::kAccept, StartSceneNames::kAgree,
              StartSceneNames::kGuideYes, StartSceneNames::kPlay})
            if (Press(eng::FindByName(answer))) return true;
        return true;
    }
    if (DialogueManager* dm = eng::FindObjectOfType<DialogueManager>(); dm && dm->talking()) {
        scenes_.insert(scene);
        return Converse(*dm, scene);
    }
    const int wanted = MenuManager::SceneForGuide(Step());
    if (scene == wanted) return scene != 1; // at the battle the fighting goes on; elsewhere it waits
    return Travel(wanted);
}

bool TutorialPlayer::Converse(DialogueManager& dm, int scene) {
    if (!dm.waiting()) return scene != 1; // the mentor is typing; the battle goes on meanwhile
    if (Press(OpenRefusal())) return true;
    const int asked = dm.current().lastButton;
    if (asked == 0) {
        eng::GameObject* bubble = eng::FindByName(TutorialNames::kBubble);
        eng::GameObject* speaker = eng::FindByName(TutorialNames::kSpeaker);
        // A sentence that sends the player to fight (the first level) is answered by fighting a while.
        if (scene == 1 && Shown(bubble) && InventorySaver::Store().GetInt(CoreKeys::Level, 0) < 1)
            return false;
        // One that frees a screen's controls is tried out before going on.
        if (scene != 1 && !dm.current().buttonId.empty() && tries_ < kTries) {
            ++tries_;
            if (Prepare(dm, scene)) return true;
        }
        tries_ = 0;
        Press(Shown(bubble) ? bubble : speaker);
        return true;
    }
    tries_ = 0;
    const eng::Button* control = dm.lastButton.get();
    if (control && Shown(control->gameObject()) && control->IsInteractable()) {
        Press(control->gameObject());
        return true;
    }
    Prepare(dm, scene);
    return true;
}

// The control a sentence asks for is on a panel that opens from something else, or the game itself
// answers the sentence (a purchase): do what opens it.
bool TutorialPlayer::Prepare(DialogueManager&, int scene) {
    if (ForgeScene* f = ForgeScene::Find(); f && scene == ForgeScene::kIndex) {
        if (f->craftButton && f->craftButton->IsInteractable() && Press(f->craftButton->gameObject()))
            return true;
        if (Press(f->crafted.get())) return true;
        for (const auto& row : f->recipeRows)
            if (Press(row.get())) return true;
        return false;
    }
    if (ShopScene* s = ShopScene::Find(); s && scene == ShopScene::kIndex) {
        // A potion: the second section.
        if (Press(s->panel.bought.get())) return true;
        if (s->panel.btn && s->panel.btn->IsInteractable() && picked_) {
            picked_ = false;
            return Press(s->panel.btn->gameObject());
        }
        if (!Shown(s->sections[1].get()) && s->tabs[1]) return Press(s->tabs[1]->gameObject());
        for (const auto& offer : s->offers[1])
            if (offer && Press(offer->gameObject())) {
                picked_ = true;
                return true;
            }
        return false;
    }
    if (ArmoryScene* a = ArmoryScene::Find(); a && scene == ArmoryScene::kIndex) {
        // Bought: put it on, which closes the pop-up and answers the sentence.
        if (Press(a->wearButton.get())) return true;
        eng::GameObject* buy = a->panel.btn ? a->panel.btn->gameObject() : nullptr;
        if (picked_ && Shown(buy)) {
            picked_ = false;
            return Press(buy);
        }
        // The pieces in turn; one the gold does not reach is refused, and the next is tried.
        const std::size_t n = a->now.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (armoryTry_ + k) % n;
            if (a->now[i] && Press(a->now[i]->gameObject())) {
                armoryTry_ = (i + 1) % n;
                picked_ = true;
                return true;
            }
        }
        return false;
    }
    return false;
}

bool TutorialPlayer::Travel(int wanted) {
    eng::Engine* e = eng::Engine::Current();
    if (e->scenes().loadPending()) return true;
    const int scene = e->scenes().ActiveSceneIndex();
    if (scene == 1) {
        // The row of places leads there; the menu (through home) for the rest.
        for (SceneLink* link : e->FindObjectsOfType<SceneLink>())
            if (link->scene == wanted) {
                const auto* b = link->GetComponent<eng::Button>();
                if (b && b->IsInteractable() && Press(link->gameObject())) return true;
            }
        return false; // fighting until the step's place opens
    }
    // Anywhere else the home button leads to the menu early on and to the battle later.
    for (const char* home : {"TopBar/HomeButton", "Hud/HomeButton"})
        if (eng::Button* b = FindControl(*e, home); b && b->IsInteractable() && Press(b->gameObject()))
            return true;
    return true;
}
