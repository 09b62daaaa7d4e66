#pragma once
// The start scene (index 0): the menu (title art, play, the places, the tabs for maps, daily rewards,
// backups, the store and the settings), the tutorial question, and the first-launch panels (language
// picker, terms of use, consent) over it.

#include "frontend/ContentRegistry.hpp"
#include "frontend/PickerVisibility.hpp"
#include "frontend/SceneChanger.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"

#include <array>

namespace eng {
class Engine;
class IPrefs;
} // namespace eng

class InventorySaver;

// Builds scene 0. Built without a save store (tools, tests), it makes one in memory.
void BuildStartScene(eng::Engine& engine, const ContentRegistry& content);

// The process's save store; made over `prefs` (or memory) when none exists yet. `prefs` must outlive it.
// Inside a build scope the store made here loads its record when the scope ends.
InventorySaver* EnsureSaveStore(eng::IPrefs* prefs = nullptr);

// Names of the objects tests and tools look for.
namespace StartSceneNames {
inline constexpr const char* kPlay = "PlayButton";
inline constexpr const char* kPlaces = "Places";
inline constexpr const char* kTabs = "Tabs";
inline constexpr const char* kPlate = "Plate";
inline constexpr const char* kBack = "BackButton";
// The tabs by index from 1: the button "<name>Tab" in Tabs opens the panel "<name>Panel".
inline constexpr std::array<const char*, 5> kTabNames{"Maps", "Daily", "Backups", "Store", "Settings"};
inline constexpr int kMapsTab = 1, kDailyTab = 2, kBackupsTab = 3, kStoreTab = 4, kSettingsTab = 5;
// The title artwork: a tap on it starts like the play button.
inline constexpr const char* kTitleArt = "TitleArt";
inline constexpr const char* kFirstLaunch = "FirstLaunch";
inline constexpr const char* kPicker = "LanguagePicker";
inline constexpr const char* kConfirm = "ConfirmLanguage";
inline constexpr const char* kTerms = "TermsPanel";
inline constexpr const char* kAccept = "AcceptTerms";
inline constexpr const char* kGdpr = "ConsentPanel";
inline constexpr const char* kAgree = "ConsentYes";
inline constexpr const char* kDecline = "ConsentNo";
inline constexpr const char* kGuide = "GuidePanel";
inline constexpr const char* kGuideYes = "GuideYes";
inline constexpr const char* kGuideNo = "GuideNo";
// Language entries of the picker: "Language0" .. "Language3".
inline constexpr const char* kLanguagePrefix = "Language";
} // namespace StartSceneNames
