/*
 * Each frame finds the clip named after the animator's current state, samples it at the state's
 * time and writes the pose to the picture's transform and colour. Sample relies on keys sorted by
 * time.
 */
#include "scenes/EnemyPose.hpp"

#include "platform/engine/GameObject.hpp"

#include <cmath>

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

AnimKey EnemyPose::Sample(const AnimClip& clip, float time) {
    if (clip.keys.empty()) return AnimKey{};
    // With a length of 2, time 5 wraps to 1. A length of 0 is not wrapped, since fmod has no
    // result for it.
    if (clip.loop && clip.length > 0.0f) time = std::fmod(time, clip.length);
    const auto& keys = clip.keys;
    if (time <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        const float span = b.time - a.time;
        // Between keys at 1 and 3, time 2 gives t = 0.5.
        const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
        AnimKey k;
        k.time = time;
        k.x = Lerp(a.x, b.x, t);
        k.y = Lerp(a.y, b.y, t);
        k.scale = Lerp(a.scale, b.scale, t);
        k.rotation = Lerp(a.rotation, b.rotation, t);
        k.alpha = Lerp(a.alpha, b.alpha, t);
        k.flash = Lerp(a.flash, b.flash, t);
        return k;
    }
    return keys.back();
}

void EnemyPose::LateUpdate() {
    if (!clips || !animator || !picture) return;
    const AnimClip* clip = clips->Find(std::string(animator->CurrentStateName()));
    const AnimKey pose = clip ? Sample(*clip, animator->stateTime()) : AnimKey{};
    eng::Transform& t = picture->gameObject()->transform;
    t.localPosition = {pose.x, pose.y, 0.0f};
    const float s = baseScale * pose.scale;
    t.localScale = {s, s, 1.0f};
    t.rotationZ = pose.rotation;
    const float f = pose.flash;
    // A red tint of 0.4 with flash 0.5 becomes 0.7; flash leaves the opacity alone.
    picture->color = {Lerp(tint.r, 1.0f, f), Lerp(tint.g, 1.0f, f), Lerp(tint.b, 1.0f, f),
                      tint.a * pose.alpha};
}
