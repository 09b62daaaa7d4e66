#pragma once
// The short notice at the top of the window when the game service accepts an achievement unlock:
// "Achievement: <title>" in the player's language for a few seconds, one after another when several
// arrive together. It lives for the whole process, above every scene, in the battle's notice band; other
// short notices of the game (a screenshot saved) queue in it too, with their own icon.
#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <deque>
#include <string>

class StringTable;

class AchievementNotice : public eng::Component {
  public:
    static inline AchievementNotice* instance = nullptr;

    // Scene configuration: the object shown while a notice is up, and its text.
    eng::Ref<eng::GameObject> panel;
    eng::Ref<eng::Text> text;
    // The notice's icon: the trophy for achievements, the message's own for the others.
    eng::Ref<eng::Image> icon;
    // Captions ("achievement_unlocked_named", "achievement_unlocked"); nullptr shows the title alone.
    const StringTable* strings = nullptr;
    float showSeconds = 3.0f;

    void Awake() override;
    void OnDestroy() override;

    // Queues the notice of the achievement with this service identifier.
    void Show(const std::string& achievementId);
    // Queues a notice of ready text with an icon (a sprite name).
    void ShowMessage(std::string text, std::string iconSprite);
    // What the notice says for an identifier in the stored language.
    std::string Message(const std::string& achievementId) const;
    bool showing() const noexcept { return showing_; }
    std::size_t queued() const noexcept { return queue_.size(); }

  private:
    eng::Routine ShowQueue();

    struct Entry {
        std::string achievementId; // empty: a ready message
        std::string text;
        std::string icon;
    };
    std::deque<Entry> queue_;
    std::string trophy_; // the icon the scene gave, for achievements
    bool showing_ = false;
};
