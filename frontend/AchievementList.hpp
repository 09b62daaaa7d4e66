#pragma once
// The player's list of achievements: one row per achievement a trigger can unlock, each showing
// whether the game service holds it, and the count earned. It asks the service each time it shows, so
// an achievement earned since the last look is there.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class StringTable;

class AchievementList : public eng::Component {
  public:
    struct Row {
        std::string id; // identifier on the game service
        eng::Ref<eng::Image> face;
        eng::Ref<eng::Image> icon;
        eng::Ref<eng::Text> title;
    };

    static constexpr const char* kEarnedIcon = "trophy";
    static constexpr const char* kOpenIcon = "padlock";

    std::vector<Row> rows;
    eng::Ref<eng::Text> countText; // "Earned {0} of {1}"
    const StringTable* strings = nullptr;
    eng::Color earnedFace{0.36f, 0.30f, 0.14f, 1.0f};
    eng::Color openFace{0.16f, 0.17f, 0.30f, 1.0f};
    eng::Color earnedInk{1.0f, 0.84f, 0.2f, 1.0f};
    eng::Color openInk{0.55f, 0.58f, 0.72f, 1.0f};
    eng::Color openTitle{0.95f, 0.95f, 0.98f, 1.0f};

    void OnEnable() override { Refresh(); }
    // Reads the unlocked identifiers from the game service and redraws every row and the count.
    void Refresh();
    int earned() const { return earned_; }
    bool IsEarned(std::size_t row) const { return row < earnedRows_.size() && earnedRows_[row]; }

  private:
    int earned_ = 0;
    std::vector<bool> earnedRows_;
};
