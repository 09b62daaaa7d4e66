#pragma once
// Small sprites thrown out by an emitter, each living a while and moving on its own: rain, arrows, stars,
// clouds, sparks. The emitter is plain data (rate, lifetime, speed, size and colour over life, sprite);
// the system steps its particles in game time, so they freeze with the time scale at 0, and a UI walk
// draws them on the object's rectangle (UiSystem, one command per live particle).
//
// Play() starts emitting (a burst at once, then `rate` a second for `duration` seconds, or until Stop()
// when `duration` is 0). Stop() ends the emission and lets the particles in flight live out their lives;
// Clear() removes them too. A system with no live particle and no emission does nothing in a frame.

#include "platform/engine/Component.hpp"
#include "platform/engine/Vector.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct ParticleColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const ParticleColor&, const ParticleColor&) = default;
};

// Every length is in the units of the object the system sits on (canvas units on a UI object), every time
// in seconds. Angles are in degrees, 0 pointing right and 90 down (the canvas's y grows downwards).
struct ParticleEmitter {
    std::string name;
    std::string sprite = "ui/circle";
    float rate = 0.0f;     // particles a second while emitting
    int burst = 0;         // particles thrown at once when it starts playing
    float duration = 0.0f; // seconds of emission after Play; 0: until Stop
    int maxParticles = 500;
    float lifeMin = 1.0f, lifeMax = 1.0f;
    float speedMin = 0.0f, speedMax = 0.0f;
    float direction = 90.0f; // centre of the directions thrown in
    float spread = 0.0f;     // either side of `direction`
    Vec2 gravity{};          // acceleration
    Vec2 area{};             // the box (width, height) around the object's centre where particles appear
    Vec2 offset{};           // the box's centre relative to the object's centre
    float sizeStart = 16.0f, sizeEnd = 16.0f;
    ParticleColor colorStart{}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
};

struct Particle {
    Vec2 position; // relative to the object's centre
    Vec2 velocity;
    float age = 0.0f;
    float life = 1.0f;
};

class ParticleSystem : public Component {
  public:
    ParticleEmitter emitter;
    bool playOnEnable = true;
    // Seed of the system's own random draws (placement, speed, life); the game's random source is left
    // alone, so effects never change a seeded game. 0: a fresh seed per system.
    std::uint32_t seed = 0;

    void Play();
    void Stop();
    void Clear();
    bool isEmitting() const noexcept { return emitting_; }
    // Whether anything is left to do: an emission running or a particle alive.
    bool isAlive() const noexcept { return emitting_ || !particles_.empty(); }
    std::size_t particleCount() const noexcept { return particles_.size(); }
    std::span<const Particle> particles() const noexcept { return particles_; }

    // A particle's look at its age: size and colour between their start and end values.
    float SizeOf(const Particle& p) const noexcept;
    ParticleColor ColorOf(const Particle& p) const noexcept;

    // Moves the system on by `dt` seconds (Update does it with the frame's game time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;

  private:
    void Emit(int count);
    float Draw01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitted_ = 0.0f; // seconds of emission so far
    float owed_ = 0.0f;    // fraction of a particle carried to the next step
    std::uint32_t state_ = 0;
};

} // namespace eng
