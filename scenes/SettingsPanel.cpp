/*
 * Builds the settings body into a given room and wires its controls to SettingsSet, the language
 * marks and the page openers. BuildSettingsPanel wraps the same body in a panel that can be
 * closed, so both places share one set of bindings. Listeners run long after the build, so they
 * capture Refs or plain values, never the local Screen.
 */
#include "scenes/SettingsPanel.hpp"

#include "combat/Sfx.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/LanguageMark.hpp"
#include "frontend/LanguagueSet.hpp"
#include "frontend/Localization.hpp"
#include "frontend/MenuManager.hpp"
#include "frontend/SettingsSet.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/UiKit.hpp"
#include "services/OpenUrl.hpp"
#include "services/OpenUrlForDiamonds.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

// The button is looked up at once, while fn is kept by the listener and runs after the click
// sound.
void Bind(const Screen& screen, const std::string& path, std::function<void()> fn) {
    screen.Get<eng::Button>(path)->onClick.AddListener([fn = std::move(fn)] {
        PlaySfx("Click");
        fn();
    });
}

// Every caption and picture of the open scene follows a new language at once.
void UseLanguage(int language) {
    // Stored first, because UpdateLanguages is not passed the language. The menu's plate comes
    // last, since it copies a name that must already be in the new language.
    InventorySaver::Store().SetInt(CoreKeys::Languague, language);
    LanguagueSet::UpdateLanguages();
    // The menu's plate copies the open tab's name.
    for (MenuManager* m : eng::FindObjectsOfType<MenuManager>())
        if (m->index != 0 && m->index != MenuManager::kLeaving) m->ShowTabName();
}

} // namespace

SettingsSet* BuildSettings(eng::GameObject* room, const std::vector<SocialLink>& links) {
    namespace N = SettingsPanelNames;
    const std::shared_ptr<const ScreenPieces> pieces = UiKit::Pieces("settings_body");
    // Joins two separately built pieces in one Screen, so paths into either resolve through the
    // same lookup. The erase canvas gets no parent, which keeps it outside the room.
    const Screen screen(pieces->file(),
                        {pieces->Build(N::kBody, room), pieces->Build("EraseCanvas", nullptr)});
    const std::string face = std::string(N::kBody) + "/";

    auto* settings = screen.Node(N::kBody)->AddComponent<SettingsSet>();
    settings->musicS = screen.Get<eng::Slider>(face + "Music");
    settings->soundS = screen.Get<eng::Slider>(face + "Sound");
    const eng::Ref<SettingsSet> set = settings;

    // The language in use is underlined.
    for (int i = 0; i < Localization::kLanguages; ++i) {
        // Language 2, for example, uses SettingsBody/Languages/SetLanguage2 and the Chosen node
        // inside it.
        const std::string button = face + "Languages/SetLanguage" + std::to_string(i);
        auto* mark = screen.Node(button)->AddComponent<LanguageMark>();
        mark->language = i;
        mark->mark = screen.Node(button + "/Chosen");
        Bind(screen, button, [i] { UseLanguage(i); });
    }

    // The opener refuses every address not on its list: only the table's own pages open.
    OpenUrlForDiamonds::AllowLinks(links);
    // The social pages in the table's order; the two plain pages by name.
    int social = 0;
    for (const SocialLink& link : links) {
        // No reward key marks a plain page. Only the names Terms and Privacy have a button here;
        // other plain links are skipped.
        if (link.rewardKey.empty()) {
            const std::string node = link.name == "Terms" ? "Terms" : link.name == "Privacy" ? "Privacy" : "";
            if (node.empty()) continue;
            auto* open = screen.Node(face + node)->AddComponent<OpenUrl>();
            open->url = link.url;
            const eng::Ref<OpenUrl> ref = open;
            Bind(screen, face + node, [ref] {
                if (ref) ref->PressButton();
            });
            continue;
        }
        // The counter moves for each link with a reward, even if its node is absent, and plain
        // pages do not use up a number. With nodes Link0 and Link1 and three such links, the third
        // looks for Link2 and is skipped.
        const std::string node = face + "Links/Link" + std::to_string(social++);
        if (!screen.TryNode(node)) continue;
        auto* open = screen.Node(node)->AddComponent<OpenUrlForDiamonds>();
        open->url = link.url;
        open->rewardKey = link.rewardKey;
        open->diamondsToAd = link.diamondsToAd;
        open->diamondsImage = screen.Node(node + "/Badge");
        const eng::Ref<OpenUrlForDiamonds> ref = open;
        Bind(screen, node, [ref] {
            if (ref) ref->PressButton();
        });
    }

    Bind(screen, face + "Defaults", [set] {
        if (set) set->Default();
    });
    const std::string question = std::string("EraseCanvas/") + N::kEraseQuestion;
    const eng::Ref<eng::GameObject> ask = screen.Node(question);
    Bind(screen, face + "Erase", [ask] {
        if (ask) ask->SetActive(true);
    });
    Bind(screen, question + "/Card/Face/No", [ask] {
        if (ask) ask->SetActive(false);
    });
    // A fresh record starts where a new player starts: the title screen and its first questions.
    Bind(screen, question + "/Card/Face/Yes", [set] {
        // The record is erased before the scene is loaded, so the title screen starts from the
        // fresh one.
        if (set) set->DeleteAllKey();
        eng::SceneManager::Get().LoadScene(0);
    });
    return settings;
}

eng::GameObject* BuildSettingsPanel(const std::vector<SocialLink>& links) {
    namespace N = SettingsPanelNames;
    const Screen screen = UiKit::Screens().Build("settings");
    const std::string root = std::string("SettingsCanvas/") + N::kPanel;
    // Nothing here hides the panel, so it starts closed only if the screen file has it so.
    eng::GameObject* panel = screen.Node(root);
    BuildSettings(screen.Node(root + "/Panel/Face/Body"), links);
    const eng::Ref<eng::GameObject> self = panel;
    Bind(screen, root + "/Panel/Face/Close", [self] {
        // Closing only hides the panel; its bindings stay, and it can be opened again without a
        // rebuild.
        if (self) self->SetActive(false);
    });
    return panel;
}
