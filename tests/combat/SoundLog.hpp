#pragma once
// Records the sounds the game asks for, in place of the audio manager above combat.

#include "combat/Sfx.hpp"

#include <algorithm>
#include <string>
#include <vector>

class SoundLog {
  public:
    std::vector<std::string> played;

    bool Heard(const std::string& name) const {
        return std::find(played.begin(), played.end(), name) != played.end();
    }

  private:
    eng::ScopedListener listening_ =
        SoundRequested().Listen([this](const std::string& name, bool) { played.push_back(name); });
};
