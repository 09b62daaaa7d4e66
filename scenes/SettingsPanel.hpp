#pragma once
// The settings (assets/ui/settings_body.json): music and effects volumes, the language, the game's pages
// (the social ones pay diamonds on a first visit), the defaults, and erasing the record after a
// question. The menu shows them in its settings tab; the battle's pause opens them on a panel of their own
// (assets/ui/settings.json).

#include "services/OpenUrlForDiamonds.hpp"

#include <vector>

namespace eng {
class GameObject;
}
class SettingsSet;

namespace SettingsPanelNames {
inline constexpr const char* kPanel = "Settings";
inline constexpr const char* kBody = "SettingsBody";
inline constexpr const char* kEraseQuestion = "EraseQuestion";
} // namespace SettingsPanelNames

// Builds the settings into `room` (filling it) in the scene being built, the erase question over the whole
// screen. `links` is the social link table; its addresses go on the opener's allow-list.
SettingsSet* BuildSettings(eng::GameObject* room, const std::vector<SocialLink>& links);

// Builds the panel with the settings, closed; returns its object (SetActive(true) opens it).
eng::GameObject* BuildSettingsPanel(const std::vector<SocialLink>& links);
