/*
 * Steps a cloud of particles and works out their look from their age. Play restarts the emission
 * and throws the burst; Update then feeds frame time to Advance, which moves the existing
 * particles before it emits new ones, so a newcomer first moves on the next step. Both create
 * particles through Emit, which enforces the limit.
 */
#include "platform/engine/ParticleSystem.hpp"

#include "platform/engine/Time.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The low bit is forced on because a zero state would keep Draw01 at 0 forever.
std::uint32_t FreshSeed() {
    static std::atomic<std::uint32_t> next{0x9E3779B9u};
    return next.fetch_add(0x6D2B79F5u, std::memory_order_relaxed) | 1u;
}

} // namespace

float ParticleSystem::Draw01() {
    // xorshift32: cheap, and plenty for where a spark flies.
    std::uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    // The seed is read only while the state is zero, so a later Play continues the random sequence
    // instead of repeating it.
    if (state_ == 0) state_ = seed != 0 ? seed : FreshSeed();
    emitting_ = true;
    emitted_ = 0.0f;
    owed_ = 0.0f;
    Emit(emitter.burst);
    if (emitter.rate <= 0.0f && emitter.duration <= 0.0f) emitting_ = false; // a burst alone
}

void ParticleSystem::Stop() {
    emitting_ = false;
    owed_ = 0.0f;
}

void ParticleSystem::Clear() {
    Stop();
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() {
    if (!isAlive()) return;
    Advance(Time::deltaTime());
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not postponed: with 495 of 500 in use, a request for
    // 20 adds 5.
    const int room = std::max(0, emitter.maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    if (particles_.capacity() == 0)
        particles_.reserve(static_cast<std::size_t>(std::max(emitter.maxParticles, 0)));
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {emitter.offset.x + (Draw01() - 0.5f) * emitter.area.x,
                      emitter.offset.y + (Draw01() - 0.5f) * emitter.area.y};
        const float angle = (emitter.direction + (Draw01() * 2.0f - 1.0f) * emitter.spread) * kRad;
        const float speed = Lerp(emitter.speedMin, emitter.speedMax, Draw01());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps SizeOf and ColorOf from dividing by zero.
        p.life = std::max(Lerp(emitter.lifeMin, emitter.lifeMax, Draw01()), 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (!(dt > 0.0f)) return;
    // Age and move; the dead are swapped out (order does not matter to a cloud of sparks).
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The index stays put, since the particle moved in from the back has not been stepped
            // yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + emitter.gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    float span = dt;
    if (emitter.duration > 0.0f) {
        // The last step emits just for the time left: with duration 1, 0.9 already emitted and dt
        // 0.25, span is 0.1.
        span = std::min(dt, emitter.duration - emitted_);
        emitted_ += dt;
        if (emitted_ >= emitter.duration) emitting_ = false;
    }
    if (span <= 0.0f || emitter.rate <= 0.0f) return;
    // The fraction carries over so that low rates still add up: at rate 10 and span 0.25, 2.5 are
    // owed, 2 are emitted, and the next step has 3.
    owed_ += emitter.rate * span;
    const int whole = static_cast<int>(owed_);
    owed_ -= static_cast<float>(whole);
    Emit(whole);
}

float ParticleSystem::SizeOf(const Particle& p) const noexcept {
    return Lerp(emitter.sizeStart, emitter.sizeEnd, std::clamp(p.age / p.life, 0.0f, 1.0f));
}

ParticleColor ParticleSystem::ColorOf(const Particle& p) const noexcept {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const ParticleColor& a = emitter.colorStart;
    const ParticleColor& b = emitter.colorEnd;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace eng
