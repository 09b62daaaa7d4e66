#pragma once
// The one rewarded-ad gateway. Every watch-an-ad button replaces `succeed` with its reward and then
// asks for the reward; the gateway grants at once, inside the button's click, and plays no ad.

#include "platform/engine/Callback.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

// Three distinct callback kinds, each an ordered list of parameterless targets.
class Succeed : public eng::Callback {
  public:
    using eng::Callback::Callback;
    using eng::Callback::operator=;
};
class UnSucceed : public eng::Callback {
  public:
    using eng::Callback::Callback;
    using eng::Callback::operator=;
};
class NoNet : public eng::Callback {
  public:
    using eng::Callback::Callback;
    using eng::Callback::operator=;
};

class MonetizeManager : public eng::Component {
  public:
    static inline MonetizeManager* monetize = nullptr;

    eng::Ref<eng::GameObject> notLoaded; // the no-ad-loaded panel
    Succeed succeed;                     // the pending reward; stays set after ShowReward
    UnSucceed unSucceed;                 // failure slot: nothing registers or invokes it
    NoNet noNet;                         // no-network slot: nothing registers or invokes it

    void Awake() override;
    void OnDestroy() override;

    // Grants the registered reward now (every target, in order). Nothing registered, nothing granted.
    void ShowReward();
    // The first-launch flow reports both answers on record: runs a registered reward, then clears it.
    void OnComplianceSet();
    // For the control of the not-loaded panel.
    void StopWaiting();

    bool waiting() const noexcept { return waiting_; }

  private:
    bool waiting_ = false;
    eng::ScopedListener requests_; // reward requests of the game (RequestReward)
};
