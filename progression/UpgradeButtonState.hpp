#pragma once
// The "+" of one upgrade track and the line under the track's name, kept in step with what a tap would
// do: a bright "+" and the price when the upgrade can be bought, a dim one with the points still
// missing, a padlock and the player level that lifts the cap, or a padlock and "highest level" at the
// end of the track. A dim "+" still takes the tap, which the rules answer with the refusal sound.

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/UpgradeManager.hpp"

#include <string>

class UpgradeButtonState : public eng::Component {
  public:
    eng::Ref<UpgradeManager> up;
    UpgradeManager::Track track = UpgradeManager::Track::Damage;

    // Scene configuration: the button's plate, its "+" sign, the padlock shown instead of the sign,
    // and the hint line.
    eng::Ref<eng::Image> face;
    eng::Ref<eng::Text> sign;
    eng::Ref<eng::GameObject> lockIcon;
    eng::Ref<eng::Text> hint;
    // The hint captions in the player's language: the price; the points held ({0}) and needed ({1});
    // the level that lifts the cap ({0}); the end of the track.
    std::string costText, tooDearText, cappedText, maxText;
    eng::Color readyColor{0.20f, 0.66f, 0.60f, 1.0f};
    eng::Color dimColor{0.30f, 0.31f, 0.42f, 1.0f};
    eng::Color hintColor{0.70f, 0.72f, 0.84f, 1.0f};
    eng::Color warnColor{1.0f, 0.62f, 0.45f, 1.0f};

    void Update() override;

    UpgradeManager::TrackState shown() const { return shown_; }
    // The hint line for a state.
    std::string HintFor(UpgradeManager::TrackState state) const;

  private:
    void Apply(UpgradeManager::TrackState state);

    UpgradeManager::TrackState shown_ = UpgradeManager::TrackState::Ready;
    // What the shown texts were made from; they are rebuilt only when one of these changes.
    int shownPoints_ = -1, shownLevel_ = -1, shownTrackLevel_ = -1;
    bool applied_ = false;
};
