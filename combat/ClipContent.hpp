#pragma once
// The enemies' animation clips (assets/content/clips.json): named sets of the four clips every enemy
// plays, each set with the animator controller built from it. A bad file throws ContentError naming the
// file, the line and the field ("/sets/bite/1/events/0/time").

#include "platform/media/AnimatorController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// An animation event, in the Animator's own terms: at `time` the handler `function` is called with
// the optional text `parameter` (e.g. "PlaySoud" with the sound name).
struct AnimEvent {
    float time = 0;
    std::string function;
    std::string parameter;
};

// A pose of the enemy picture at one moment; the player interpolates linearly between keys.
struct AnimKey {
    float time = 0;
    float x = 0, y = 0; // offset in reference-canvas pixels
    float scale = 1;    // multiplies the enemy's own scale
    float rotation = 0; // degrees about the view axis
    float alpha = 1;    // opacity
    float flash = 0;    // 0 normal tint, 1 fully white
};

struct AnimClip {
    std::string name;
    std::string trigger; // animator trigger that plays it; empty for the idle loop
    float length = 0;    // seconds
    bool loop = false;
    std::vector<AnimEvent> events;
    std::vector<AnimKey> keys;

    const AnimEvent* FindEvent(const std::string& function) const;
};

// A named set of the four clips every enemy needs: "idle", "atack", "damaged", "die", and the animator
// controller built from them: triggers "atack", "damaged" and "die" play their clips, which return to
// "idle" when they end; "die" is final. A set may add a "boom" clip (the fuse enemy's explosion), played
// once on trigger "boom" from idle or a hit, and final too. A set may also start with an "appear" clip,
// played once as the enemy steps in before it idles; its "EnemyDoNotAttack" and "EnemyDoAttack" events
// (AnimEnemyStop) hold the enemy's strikes until it has arrived.
struct ClipSet {
    std::string name;
    std::vector<AnimClip> clips;
    std::shared_ptr<const eng::AnimatorController> controller;

    const AnimClip* Find(const std::string& clipName) const;
};

class ClipContent {
  public:
    static constexpr float kDieClipMax = 0.2f; // a killed enemy is removed 0.2 s after its "die" trigger

    static std::vector<ClipSet> Parse(const std::string& file, const std::string& text);
    // The boss's clips, under "boss" in the same file (none when the file has no boss): "idle",
    // "damaged", "spores" (trigger "atack1", with the "InstPartAtack1" event, no longer than the spore
    // phase), "asleep" (looping while the bool "sleep" holds), "wake" (with "IncreaseHp", no longer than
    // the waking phase) and "die"; one of them strikes with "InstPartAtack2".
    static std::optional<ClipSet> ParseBoss(const std::string& file, const std::string& text);
};
