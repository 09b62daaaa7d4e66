/*
 * Plays particle systems on an engine world and checks how many particles live, where they are and
 * how they look. Each case fills an emitter and attaches it through Make, which sets everything
 * before the component is enabled. Time then passes either through world frames, which obey the
 * time scale, or through direct Advance calls when an exact step is needed.
 */
#include "EngineTestSupport.hpp"

#include "platform/engine/ParticleSystem.hpp"

using namespace eng;

namespace {

// Equal life bounds remove the randomness from lifetimes, so counts can be predicted as rate times
// life. The cap of 1000 is far above what these tests reach. A duration of 0 means emission goes
// on until Stop.
ParticleEmitter Steady(float rate, float duration, float life) {
    ParticleEmitter e;
    e.rate = rate;
    e.duration = duration;
    e.lifeMin = e.lifeMax = life;
    e.maxParticles = 1000;
    return e;
}

ParticleSystem* Make(const ParticleEmitter& e, bool play = true) {
    // The callback runs before the component is enabled, so playOnEnable and the burst take effect
    // with these settings. A burst is therefore there as soon as Make returns.
    return GameObject::Create("Fx")->AddComponentWith<ParticleSystem>([&](ParticleSystem& ps) {
        ps.emitter = e;
        ps.playOnEnable = play;
        ps.seed = 42;
    });
}

} // namespace

class Particles : public EngineTest {};

TEST_F(Particles, RateDurationAndLifeDecideWhatLives) {
    // 50 a second for 1 s, each living 0.5 s: a steady 25 after half a second, none 0.5 s after the end.
    ParticleSystem* ps = Make(Steady(50.0f, 1.0f, 0.5f));
    world.Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 25.0, 1.0);
    // This brings the clock to 62/60 = 1.033 s. Emission ended at 1 s, and particles born before
    // 0.533 s have died, leaving about 0.467 * 50 = 23, hence the wider tolerance.
    world.Frames(32, 1.0 / 60.0);
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 25.0, 2.0);
    EXPECT_FALSE(ps->isEmitting());
    // At 93/60 = 1.55 s even a particle born at the very end of emission is past its 0.5 s life.
    world.Frames(31, 1.0 / 60.0);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(Particles, StopEndsTheEmissionAndLetsTheLiveOnesFinish) {
    ParticleSystem* ps = Make(Steady(100.0f, 0.0f, 1.0f)); // until stopped
    world.Frames(30, 1.0 / 60.0);
    const std::size_t before = ps->particleCount();
    ASSERT_GT(before, 40u);
    ps->Stop();
    // The oldest particle is now about 0.5 + 0.1 = 0.6 s old, under its life of 1 s, so the count
    // cannot change yet.
    world.Frames(6, 1.0 / 60.0);
    EXPECT_EQ(ps->particleCount(), before) << "none is born, none of these has died yet";
    world.Frames(60, 1.0 / 60.0);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Play();
    world.Frames(6, 1.0 / 60.0);
    EXPECT_GT(ps->particleCount(), 0u) << "a stopped system plays again";
}

TEST_F(Particles, HoldStillAtTimeScaleZero) {
    ParticleSystem* ps = Make(Steady(100.0f, 0.0f, 0.5f));
    world.Frames(12, 1.0 / 60.0);
    const std::size_t count = ps->particleCount();
    // Copied by value, because a reference would follow the live particle and the comparisons
    // below would prove nothing.
    const Particle first = ps->particles()[0];
    Time::SetTimeScale(0.0f);
    world.Frames(120, 1.0 / 60.0);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].age, first.age);
    EXPECT_EQ(ps->particles()[0].position, first.position);
    Time::SetTimeScale(1.0f);
    world.Frames(60, 1.0 / 60.0);
    EXPECT_NE(ps->particleCount(), 0u);
}

TEST_F(Particles, BurstAndCapAndMotion) {
    ParticleEmitter e;
    e.burst = 30;
    e.maxParticles = 20;
    e.lifeMin = e.lifeMax = 1.0f;
    e.speedMin = e.speedMax = 100.0f;
    e.direction = 90.0f; // down
    e.gravity = {0.0f, 200.0f};
    e.sizeStart = 10.0f;
    e.sizeEnd = 30.0f;
    e.colorStart = {1.0f, 0.0f, 0.0f, 1.0f};
    e.colorEnd = {0.0f, 0.0f, 1.0f, 0.0f};
    ParticleSystem* ps = Make(e, false);
    EXPECT_FALSE(ps->isAlive());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20u) << "the burst is held to the cap";
    EXPECT_FALSE(ps->isEmitting()) << "a burst alone does not go on emitting";
    ps->Advance(0.5f);
    // A reference into the system's own list, so all reads happen before the next Advance, which
    // removes the particle.
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    // One step: the speed after gravity, times the step.
    EXPECT_NEAR(p.position.y, (100.0f + 200.0f * 0.5f) * 0.5f, 1e-3f);
    // At age 0.5 of 1.0 the blend is halfway: size 10 to 30 gives 20, and each changing colour
    // channel gives 0.5.
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 20.0f);
    const ParticleColor c = ps->ColorOf(p);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    ps->Advance(0.6f);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(Particles, TheSameSeedThrowsTheSameParticles) {
    ParticleEmitter e = Steady(0.0f, 0.0f, 1.0f);
    e.burst = 5;
    e.area = {200.0f, 100.0f};
    e.speedMin = 10.0f;
    e.speedMax = 300.0f;
    e.spread = 180.0f;
    ParticleSystem* a = Make(e);
    ParticleSystem* b = Make(e);
    ASSERT_EQ(a->particleCount(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
        // The area is a full width and height centred on the emitter, so 200 by 100 allows offsets
        // up to 100 and 50. No time has passed, so speed has not moved anything yet.
        EXPECT_LE(std::abs(a->particles()[i].position.x), 100.0f);
        EXPECT_LE(std::abs(a->particles()[i].position.y), 50.0f);
    }
    EXPECT_NE(a->particles()[0].position, a->particles()[1].position);
}
