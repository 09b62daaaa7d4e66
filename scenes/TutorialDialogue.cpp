#include "scenes/TutorialDialogue.hpp"

#include "frontend/DialoguePanel.hpp"
#include "frontend/MenuSlide.hpp"
#include "items/ArmoryGuide.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/services/DebugManager.hpp"
#include "platform/ui/Button.hpp"
#include "progression/NewLevelShow.hpp"
#include "scenes/TutorialDirector.hpp"
#include "scenes/UiKit.hpp"

#include <sstream>

namespace N = TutorialNames;

namespace {

// True when `obj` is named by the last part of `segments` and its parents by the parts before it.
bool Matches(const eng::GameObject* obj, const std::vector<std::string>& segments) {
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!obj || obj->name != *it) return false;
        obj = obj->parent();
    }
    return true;
}

// Every component of type T in the engine, on shown and hidden objects alike.
template <class T> std::vector<T*> AllOfType(eng::Engine& engine) {
    std::vector<T*> out;
    for (const auto& obj : engine.objects())
        for (T* t : obj->GetComponents<T>())
            out.push_back(t);
    return out;
}

} // namespace

eng::Button* FindControl(eng::Engine& engine, const std::string& name) {
    std::vector<std::string> segments;
    std::stringstream in(name);
    for (std::string part; std::getline(in, part, '/');)
        segments.push_back(part);
    if (segments.empty()) return nullptr;
    for (const auto& obj : engine.objects())
        if (Matches(obj.get(), segments))
            if (auto* b = obj->GetComponent<eng::Button>()) return b;
    return nullptr;
}

DialogueManager* AttachTutorial(eng::Engine& engine, int scene, const ContentRegistry& content) {
    const TutorialScene* part = content.tutorial().ForScene(scene);
    if (!part) return nullptr;
    eng::Engine::BuildScope scope(engine);
    const Screen screen = UiKit::Screens().Build("dialogue");
    const std::string root = std::string("DialogueCanvas/") + N::kDialogue;
    const std::string speaker = root + "/" + N::kSpeaker;
    eng::GameObject* dialogue = screen.Node(root);

    auto* anim = dialogue->AddComponent<eng::Animator>();
    anim->SetBool("Close", true);
    eng::GameObject* card = screen.Node(speaker);
    card->AddComponentWith<MenuSlide>([&](MenuSlide& m) {
        m.animator = anim;
        m.group = screen.Get<eng::CanvasGroup>(speaker);
        m.rect = card->GetComponent<eng::RectTransform>();
        m.shift = {0.0f, -60.0f};
    });
    dialogue->AddComponentWith<DialoguePanel>([&](DialoguePanel& p) {
        p.anim = anim;
        p.bubble = screen.Node(root + "/" + N::kBubble);
        p.hint = screen.Node(speaker + "/Face/Hint");
    });

    // Beside the dialogue, since the dialogue hides between conversations.
    auto* director =
        screen.Node("DialogueCanvas")->AddComponentWith<TutorialDirector>([&](TutorialDirector& t) {
            t.part = *part;
        });
    const eng::Ref<TutorialDirector> directorRef = director;
    // Showing the dialogue looks up the stored step; it shows as the scene starts.
    auto* dm = dialogue->AddComponentWith<DialogueManager>([&](DialogueManager& d) {
        d.scenes = part->conversations;
        d.stopUp = part->stopUp;
        d.chat = screen.Get<eng::Text>(speaker + "/Face/Chat");
        d.btn = screen.Get<eng::Button>(speaker);
        d.anim = anim;
        d.held = [directorRef](const Scenes& s) { return directorRef && directorRef->Held(s.id); };
        for (const std::string& name : part->controls) {
            eng::Button* b = name.empty() ? nullptr : FindControl(engine, name);
            if (!b && !name.empty() && name[0] != '@' && eng::DebugManager::Instance)
                eng::DebugManager::Instance->LogWarning("tutorial: scene " + std::to_string(scene) +
                                                        " has no control " + name);
            d.buttons.emplace_back(b);
        }
    });
    director->dm = dm;
    // The bubble left while the panel is aside moves on like the panel.
    const eng::Ref<eng::Button> btn = dm->btn;
    screen.Get<eng::Button>(root + "/" + N::kBubble)->onClick.AddListener([btn] {
        if (btn) btn->onClick.Invoke();
    });

    // The game's own moments that move a conversation on.
    const eng::Ref<DialogueManager> ref = dm;
    for (NewLevelShow* nls : AllOfType<NewLevelShow>(engine)) {
        nls->dm = dialogue;
        // The first level gained is the answer to the battle's first lesson.
        director->listeners.push_back(nls->tutorialStep.Listen([ref](int level) {
            if (ref && level == 1) ref->Next();
        }));
    }
    // The armory's purchase and wearing answer its sentences.
    director->listeners.push_back(ArmoryGuideLineDone().Listen([ref](ArmoryGuideAction) {
        if (ref) ref->Next();
    }));
    return dm;
}
