#pragma once

#include "platform/engine/Component.hpp"

#include <string>

// The scene's audio manager (tag "AM"): plays the game's sounds by name.
class AudioManager : public eng::Component {
  public:
    // Plays the sound of that name; an unknown name plays nothing.
    virtual void Play(const std::string& name) { (void)name; }
    // The same at a random pitch around the sound's own.
    virtual void PlayRandomPitch(const std::string& name) { (void)name; }
};
