/*
 * Edits a fixed set of record keys through an on-screen keypad. Each row of kKeys gets a
 * StoreKeyEditor at the same position in entries, so one index serves the table, the fields and
 * chosen. Keypad edits change the chosen field and pass the text to its editor, a Write button
 * stores it and refreshes the fields, and Close fades to scene 0 if something was written. The
 * listeners share chosen and wrote with the returned struct through shared pointers.
 */
#include "scenes/DeveloperPanel.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/PanelFrame.hpp"
#include "scenes/UiKit.hpp"

#include <array>
#include <string>

namespace {

// One editable key. isInt decides the editor's starting key and whether Write calls SetKey or
// SetkeyString.
struct Key {
    SaveKey key;
    bool isInt;
};
// The keys the tools write: the level (with its points), both kinds of points, gold and diamonds.
constexpr std::array<Key, 5> kKeys{{{CoreKeys::Level, true},
                                    {CombatKeys::UpgradePoints, true},
                                    {CoreKeys::SkillPoint, true},
                                    {CoreKeys::Money, false},
                                    {CoreKeys::Diamonds, false}}};
// Tested before a digit is appended: a text of 39 characters takes one more, a text of 40 takes
// none.
constexpr std::size_t kLongest = 40; // digits a field takes

std::string Say(const std::string& key, std::vector<std::string> args) {
    return UiKit::Strings().Format(key, Localization::CurrentLanguage(), args);
}

// The outcome of entry e's last write, in the player's language.
std::string Outcome(const StoreKeyEditor& e) {
    using O = StoreKeyEditor::Outcome;
    switch (e.lastOutcome()) {
    case O::Written:
        return Say("dev_written", {e.keyName, e.editsInt() ? std::to_string(e.key) : e.keyS});
    case O::NotANumber:
        return Say("dev_not_number", {e.keyName});
    case O::OutOfRange:
        return Say("dev_out_of_range",
                   {e.keyName, std::to_string(e.minValue()), std::to_string(e.maxValue())});
    case O::Empty:
        return Say("dev_empty", {e.keyName});
    case O::None:
        break;
    }
    // Reached for None, which leaves the status line blank.
    return {};
}

// Every field shows its key's value in the record now.
void Refresh(const std::vector<eng::Ref<StoreKeyEditor>>& entries) {
    const InventorySaver& store = InventorySaver::Store();
    for (const eng::Ref<StoreKeyEditor>& e : entries) {
        if (!e || !e->field) continue;
        const SaveKey key{e->keyName};
        // The fallback is 0 for an integer entry and an empty text for a string entry.
        e->field->text = e->editsInt() ? std::to_string(store.GetInt(key, 0)) : store.GetString(key, "");
        // Replacing the text does not by itself inform the editor; this call makes it take up the
        // new value, as after a keypad edit.
        e->GetValue();
    }
}

} // namespace

DeveloperPanel DeveloperPanel::Build(const eng::Ref<SceneChanger>& sc) {
    const PanelFrame top = PanelFrame::Build("developer", "DeveloperCanvas", nullptr);
    const PanelFrame tools = top.At("Developer");
    const std::string card = "Card/Face/";
    DeveloperPanel out;
    out.panel = tools.root();
    out.chosen = std::make_shared<int>(0);
    out.wrote = std::make_shared<bool>(false);
    eng::Ref<eng::Text> status = tools.Get<eng::Text>(card + "Status");

    // Kept in the order of kKeys, so that highlight can compare a position with the chosen index.
    std::vector<eng::Ref<eng::Image>> fields;
    for (const Key& k : kKeys) {
        const PanelFrame entry = tools.At(card + "Entry" + k.key.str());
        fields.emplace_back(entry.Get<eng::Image>("Field"));
        out.entries.emplace_back(
            entry.Node("Field")->AddComponentWith<StoreKeyEditor>([&](StoreKeyEditor& e) {
                e.keyName = k.key.str();
                e.key = k.isInt ? 1 : 0;
                e.field = entry.Get<eng::Text>("Field/Text");
            }));
    }
    // Copies the list of fields, because the listeners that hold this lambda run after Build has
    // returned.
    const auto highlight = [fields](int chosen) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i])
                fields[i]->color =
                    static_cast<int>(i) == chosen ? UiKit::Palette::kGoldDark : UiKit::Palette::kInset;
    };
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const int index = static_cast<int>(i);
        const PanelFrame entry = tools.At(card + "Entry" + kKeys[i].key.str());
        const std::shared_ptr<int> chosen = out.chosen;
        entry.Bind("Field", [chosen, index, highlight] {
            *chosen = index;
            highlight(index);
        });
        const eng::Ref<StoreKeyEditor> editor = out.entries[i];
        const bool isInt = kKeys[i].isInt;
        // Copied only now that the loop above has filled entries. If the two loops were merged,
        // the earlier Write buttons would refresh a shorter list.
        const std::vector<eng::Ref<StoreKeyEditor>> all = out.entries;
        const std::shared_ptr<bool> wrote = out.wrote;
        entry.Bind("Write", [editor, isInt, status, chosen, index, highlight, all, wrote] {
            if (!editor) return;
            *chosen = index;
            // Writing also selects the entry, so the highlight and the keypad's target stay the
            // same.
            highlight(index);
            // A level also sets the points and the tracks: every field shows the record again.
            if (isInt ? editor->SetKey() : editor->SetkeyString()) {
                *wrote = true;
                Refresh(all);
            }
            // Set after the write whether it succeeded or not, so a refusal is reported too.
            if (status) status->text = Outcome(*editor);
        });
    }

    // The keypad edits the chosen field; each edit reaches its entry at once.
    const std::vector<eng::Ref<StoreKeyEditor>> entries = out.entries;
    const std::shared_ptr<int> chosen = out.chosen;
    const auto edit = [entries, chosen](const std::function<void(std::string&)>& change) {
        // Build starts chosen at 0 and the listeners set it to positions of kKeys, which keeps
        // this index inside entries.
        const eng::Ref<StoreKeyEditor>& e = entries[static_cast<std::size_t>(*chosen)];
        if (!e || !e->field) return;
        change(e->field->text);
        e->GetValue();
    };
    const std::string pad = card + "Keypad/";
    for (char digit = '0'; digit <= '9'; ++digit)
        tools.Bind(pad + "Key" + std::string(1, digit), [edit, digit] {
            // From "0", typing 5 gives "5" and then 0 gives "50". An empty field accepts a 0, but
            // a second 0 replaces the first, so leading zeros do not pile up.
            edit([digit](std::string& t) {
                if (t == "0")
                    t = std::string(1, digit); // a lone 0 gives way to what is typed
                else if (t.size() < kLongest)
                    t += digit;
            });
        });
    tools.Bind(pad + "Back", [edit] {
        edit([](std::string& t) {
            if (!t.empty()) t.pop_back();
        });
    });
    tools.Bind(pad + "Clear", [edit] { edit([](std::string& t) { t.clear(); }); });

    const eng::Ref<eng::GameObject> panel = out.panel;
    const std::shared_ptr<bool> wrote = out.wrote;
    tools.Bind(card + "Close", [panel, wrote, sc] {
        if (panel) panel->SetActive(false);
        if (*wrote && sc) sc->FadeTo(0);
    });
    // Matches the starting value of chosen.
    highlight(0);
    return out;
}

// Clears wrote, so closing again without a write does not load the scene. The chosen entry and its
// highlight carry over from the previous visit.
void DeveloperPanel::Open() const {
    Refresh(entries);
    *wrote = false;
    if (!panel) return;
    // The frame is made around the panel node itself, so this path starts at Card.
    PanelFrame("developer", panel.get()).Get<eng::Text>("Card/Face/Status")->text.clear();
    panel->SetActive(true);
}
