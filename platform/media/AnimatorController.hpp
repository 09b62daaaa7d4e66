#pragma once
// Animation data: clips with timed events, states that play them, and the parameters and transitions
// that move between states. Authored as JSON under assets/ and shared by every Animator that uses it.
//
// {
//   "parameters": [ {"name": "Close", "type": "bool", "default": true}, {"name": "die", "type": "trigger"} ],
//   "clips": [ {"name": "Open", "length": 0.5, "loop": false,
//               "events": [ {"time": 0.5, "function": "Opened"},
//                           {"time": 0.1, "function": "PlaySoud", "string": "Click"} ]} ],
//   "states": [ {"name": "Idle", "clip": "Idle"}, {"name": "Open", "clip": "Open", "speed": 1} ],
//   "default": "Idle",
//   "transitions": [ {"from": "Idle", "to": "Open", "conditions": [ {"param": "Close", "mode": "ifNot"} ]},
//                    {"from": "*", "to": "Dead", "conditions": [ {"param": "die", "mode": "if"} ]},
//                    {"from": "Open", "to": "Idle", "exitTime": 1.0} ]
// }
//
// "from": "*" (or omitted) is any state. A transition with "exitTime" waits until the state's normalized
// time reaches it (1 = end of the clip); one without conditions and without exitTime is not allowed.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimationEvent {
    float time = 0.0f;        // seconds into the clip
    std::string functionName; // handler name registered on the Animator
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds; at least a tiny positive value
    bool loop = false;
    std::vector<AnimationEvent> events; // sorted by time
};

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; // bool: 0/1, int: truncated
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1; // state index; -1 = any state
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalized time of the source state
    bool canTransitionToSelf = false; // only for any-state transitions
};

struct AnimatorState {
    std::string name;
    int clip = -1; // index into clips; -1 = an empty state that never ends
    float speed = 1.0f;
};

class AnimatorDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int FindState(std::string_view name) const;
    int FindClip(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Parses and checks the JSON form; errors name `sourceName` and the offending field.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view text,
                                                              const std::string& sourceName);
    static std::shared_ptr<const AnimatorController> LoadFile(const std::string& path);
};

} // namespace eng
