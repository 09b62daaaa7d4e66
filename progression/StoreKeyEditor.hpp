#pragma once
// One entry of the developer panel: writes a single value into the save record. The entry's field
// holds what the player typed; GetValue runs on every edit. An entry edits an int when `key` is not 0
// as configured (that stays so, whatever is typed later), otherwise a string.
//
// Writing "Level" also clears the four upgrade tracks and gives the level's upgrade points (3 a level),
// as if the player had reached that level without spending any. An int that is not a whole number, or
// lies outside what the game can use of that key, is refused and writes nothing.

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/ui/Text.hpp"

#include <string>

class StoreKeyEditor : public eng::Component {
  public:
    enum class Outcome { None, Written, NotANumber, OutOfRange, Empty };

    std::string keyName;
    int key = 0;      // the value of an int entry; configured not 0 on an entry that edits an int
    std::string keyS; // the value of a string entry
    eng::Ref<eng::Text> field;

    void Awake() override;

    // The field was edited: keyS = its text; an int entry parses it into key (0 when it does not parse).
    void GetValue();
    // Writes key under keyName (the "Level" rule above); false, writing nothing, when refused.
    bool SetKey();
    // Writes keyS under keyName unless it is empty.
    bool SetkeyString();

    bool editsInt() const;
    Outcome lastOutcome() const { return outcome_; }
    // The range an int of this key may take (the whole int range for a key the game does not check).
    int minValue() const;
    int maxValue() const;

  private:
    // Whether this entry edits an int is read from `key` as configured, at the first use.
    void Configure();
    bool configured_ = false;
    bool editsInt_ = false;
    bool parsed_ = false;
    Outcome outcome_ = Outcome::None;
};
