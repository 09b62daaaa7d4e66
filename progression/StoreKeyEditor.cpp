/*
 * Turns typed text into one checked write to the save record. GetValue parses the field and leaves
 * the verdict in parsed_, which SetKey requires, so GetValue has to run first; SetkeyString writes
 * the captured text without parsing it. Both record an outcome, and they request an auto-save only
 * after a write.
 */
#include "progression/StoreKeyEditor.hpp"

#include "combat/CombatKeys.hpp"
#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "core/SaveRecordCheck.hpp"
#include "core/StoreAutoSave.hpp"

#include <charconv>
#include <climits>

namespace {

const SaveRecordCheck::IntRange* RangeOf(const std::string& name) {
    for (const SaveRecordCheck::IntRange& r : SaveRecordCheck::IntRanges())
        if (name == r.key) return &r;
    return nullptr;
}

} // namespace

void StoreKeyEditor::Configure() {
    // The first call freezes the choice: GetValue overwrites key later, and a typed 0 would
    // otherwise turn an int entry into a string one.
    if (configured_) return;
    configured_ = true;
    editsInt_ = key != 0;
}

void StoreKeyEditor::Awake() {
    Configure();
}

bool StoreKeyEditor::editsInt() const {
    return configured_ ? editsInt_ : key != 0;
}

int StoreKeyEditor::minValue() const {
    const SaveRecordCheck::IntRange* r = RangeOf(keyName);
    // A key without a listed range gets open bounds, so SetKey's range check passes for whatever
    // int was parsed.
    return r ? r->min : INT_MIN;
}

int StoreKeyEditor::maxValue() const {
    const SaveRecordCheck::IntRange* r = RangeOf(keyName);
    return r ? r->max : INT_MAX;
}

void StoreKeyEditor::GetValue() {
    Configure();
    keyS = field ? field->text : std::string{};
    if (!editsInt_) return;
    int value = 0;
    const char* end = keyS.data() + keyS.size();
    const auto [at, ec] = std::from_chars(keyS.data(), end, value);
    // The whole text must be consumed: "12" passes, "12a" stops at the letter, and "99999999999"
    // fails because it does not fit an int.
    parsed_ = !keyS.empty() && ec == std::errc{} && at == end;
    key = parsed_ ? value : 0;
}

bool StoreKeyEditor::SetKey() {
    Configure();
    // A text that is no number would write 0: for "Level" that would also clear the tracks.
    if (!parsed_) {
        outcome_ = Outcome::NotANumber;
        return false;
    }
    if (key < minValue() || key > maxValue()) {
        outcome_ = Outcome::OutOfRange;
        return false;
    }
    InventorySaver& store = InventorySaver::Store();
    store.SetInt(SaveKey{keyName}, key);
    if (keyName == CoreKeys::Level.name()) {
        for (SaveKey track : {CombatKeys::Dmg, CombatKeys::Hp, CombatKeys::CritChance, CombatKeys::CritMult})
            store.SetInt(track, 0);
        // Level 7, for example, stores 21 points beside four zeroed tracks.
        store.SetInt(CombatKeys::UpgradePoints, key * 3);
    }
    outcome_ = Outcome::Written;
    StoreAutoSave::Request();
    return true;
}

bool StoreKeyEditor::SetkeyString() {
    if (keyS.empty()) {
        outcome_ = Outcome::Empty;
        return false;
    }
    InventorySaver::Store().SetString(SaveKey{keyName}, keyS);
    outcome_ = Outcome::Written;
    StoreAutoSave::Request();
    return true;
}
