#pragma once

#include "platform/engine/Event.hpp"

#include <string>

// Plays a sound by name through the scene's audio manager (tag "AM"), which listens to
// SoundRequested(); silent when the scene has none. The flag asks for a random pitch.
eng::Event<const std::string&, bool>& SoundRequested();
void PlaySfx(const std::string& name);
void PlaySfxRandomPitch(const std::string& name);
