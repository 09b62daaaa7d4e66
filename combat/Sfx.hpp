#pragma once

#include <string>

// Plays a sound by name through the scene's audio manager (tag "AM"); silent when the scene has none.
void PlaySfx(const std::string& name);
void PlaySfxRandomPitch(const std::string& name);
