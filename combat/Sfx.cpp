/*
 * Both play functions raise one shared event, created on first use, and differ only in the pitch
 * flag.
 */
#include "combat/Sfx.hpp"

eng::Event<const std::string&, bool>& SoundRequested() {
    static eng::Event<const std::string&, bool> requested;
    return requested;
}

void PlaySfx(const std::string& name) {
    SoundRequested().Invoke(name, false);
}

void PlaySfxRandomPitch(const std::string& name) {
    SoundRequested().Invoke(name, true);
}
