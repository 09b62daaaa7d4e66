/*
 * Lays out the helpers' camp, one slot for each entry of HelperCards::kKinds. Build boots the
 * persistent objects, creates the screen and its frame, then for each slot writes the names,
 * attaches a Helper to the card and shows or hides the locked view. From then on events drive the
 * scene: a tap on a card goes to Helper::Tap, and the helper's changed event rewrites the line
 * that says what it does.
 */
#include "scenes/HelpersScene.hpp"

#include "core/InventorySaver.hpp"
#include "frontend/Localization.hpp"
#include "frontend/Screen.hpp"
#include "magic/HelperStats.hpp"
#include "platform/engine/Find.hpp"
#include "platform/ui/Button.hpp"
#include "scenes/Boot.hpp"
#include "scenes/HelperCards.hpp"
#include "scenes/ScreenFrame.hpp"
#include "scenes/UiKit.hpp"

#include <cstdio>
#include <string>

using eng::GameObject;

namespace {

// The level at which the level-up rewards bring each helper.
constexpr std::array<int, 4> kJoinsAt{5, 80, 160, 240};

// Keeps two significant digits and drops trailing zeros: 2.0 gives "2" and 1.5 gives "1.5". The
// format suits short intervals only, as 100 would come out as "1e+02".
std::string Seconds(float s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2g", static_cast<double>(s));
    return buf;
}

} // namespace

HelpersScene* HelpersScene::Find() {
    return eng::FindObjectOfType<HelpersScene>();
}

void HelpersScene::Build(eng::Engine& engine, const ContentRegistry& content) {
    BootPersistentObjects(engine, content);
    eng::Engine::BuildScope scope(engine);
    const Screen ui = UiKit::Screens().Build("helpers");
    ScreenFrame frame = ScreenFrame::Build("Helpers", "helpers_title", ui.Node("HelpersCanvas"), content);
    GameObject* hsObj = GameObject::Create("HS");
    hsObj->tag = "HS";
    hsObj->AddComponent<HelperStats>();
    HelpersScene& s = *GameObject::Create("HelpersScene")->AddComponent<HelpersScene>();
    s.homeButton = frame.homeButton;
    s.ms = frame.ms;

    const int language = InventorySaver::inv ? Localization::CurrentLanguage() : 1;
    const StringTable& strings = UiKit::Strings();
    const InventorySaver* inv = InventorySaver::inv;
    // kJoinsAt and the scene's arrays share the index k, so a fifth kind would need a fifth place
    // in each of them.
    for (std::size_t k = 0; k < HelperCards::kKinds.size(); ++k) {
        const std::string slot = "HelpersCanvas/Slot" + std::to_string(k);
        const std::string card = slot + "/Card/Face/";
        const int id = HelperCards::kKinds[k].id;
        const InventoryItem* item = inv && static_cast<std::size_t>(id) < inv->allItems.size()
                                        ? &inv->allItems[static_cast<std::size_t>(id)]
                                        : nullptr;
        // The modulo keeps the index inside Names when an item has fewer names than there are
        // languages: with two names, language 3 takes Names[1]. Without a catalogue item the name
        // stays empty.
        const std::string name =
            item ? item->Names[static_cast<std::size_t>(language) % item->Names.size()] : std::string();
        ui.Get<eng::Text>(card + "Name")->text = name;
        ui.Get<eng::Text>(slot + "/Locked/Name")->text = name;
        ui.Get<eng::Text>(slot + "/Locked/Where")->text =
            strings.Format("helper_joins", language, {std::to_string(kJoinsAt[k])});

        HelperCards::Parts parts;
        parts.countText = ui.Get<eng::Text>(card + "Level");
        parts.priceText = ui.Get<eng::Text>(card + "Buy/Price");
        parts.spellRelImg = ui.Get<eng::Image>(card + "Fill");
        GameObject* cardObj = ui.Node(slot + "/Card");
        Helper* helper = HelperCards::Attach(cardObj, k, parts);
        s.helpers[k] = helper;
        s.cards[k] = cardObj;
        s.locked[k] = ui.Node(slot + "/Locked");
        s.whatTexts[k] = ui.Get<eng::Text>(card + "What");
        // A helper not hired shows where it comes from; the card hides itself when it starts.
        const bool hired = inv && id < inv->saveData.savedCount.Count() && inv->saveData.savedCount[id] > 0;
        // An id beyond the end of savedCount counts as not hired, the same as a saved count of 0.
        s.locked[k]->SetActive(!hired);

        const eng::Ref<Helper> ref(helper);
        cardObj->GetComponent<eng::Button>()->onClick.AddListener([ref] {
            if (ref) ref->Tap();
        });
        const std::string whatKey = helper->IsHealer() ? "helper_heals" : "helper_strikes";
        // Build leaves this text alone; it is written when changed fires. The language is captured
        // here, so the line keeps the language the scene was built in.
        s.listeners.push_back(helper->changed.Listen([ref, what = s.whatTexts[k], whatKey, language] {
            if (!ref || !what) return;
            what->text = UiKit::Strings().Format(
                whatKey, language, {Seconds(ref->timeToAtack), MoneySystem::ValueToUI(ref->dmg.ToString())});
        }));
    }
}
