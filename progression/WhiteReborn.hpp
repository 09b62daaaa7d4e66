#pragma once
// The revival ward: for 30 seconds of game time a lethal strike revives the player instead (the
// player's `reborn` flag), with the ward's mark shown over the hero.

#include "combat/Player.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"

class WhiteReborn : public eng::Component {
  public:
    static constexpr float kWard = 30.0f;

    // Scene configuration.
    eng::Ref<Player> player;
    eng::Ref<eng::GameObject> reborn; // the ward's mark

    // Starts the ward (bound to the revival spell's control); a ward already running starts its 30
    // seconds again. Refused (false) without a player or before the revival spell is learned, whose
    // level sets the hit points a revival gives back.
    bool UseUlt();
    void StopIt();
    bool running() const { return IsInvoking(); }
};
