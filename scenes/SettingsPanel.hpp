#pragma once
// The settings panel of the title screen and the battle (assets/ui/settings.json): music and effects
// volumes, the language, the game's pages (the social ones pay diamonds on a first visit), the
// defaults, and erasing the record after a question.

#include "services/OpenUrlForDiamonds.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace SettingsPanelNames {
inline constexpr const char* kPanel = "Settings";
inline constexpr const char* kEraseQuestion = "EraseQuestion";
} // namespace SettingsPanelNames

// Builds the panel, closed, into the scene being built; returns its object (SetActive(true) opens it).
// `links` is the social link table; its addresses go on the opener's allow-list.
eng::GameObject* BuildSettingsPanel(const std::vector<SocialLink>& links);
