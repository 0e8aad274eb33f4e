/*
 * Plays and emits particle effects at a fixed frame rate and checks how many particles live, where
 * they are and what colour they have. effect() makes a component with looping, rate and automatic
 * play switched off, so a test sees just the particles it asks for. Most tests set the fields,
 * step once to let the component start, then call Play for the timed cycle or Emit for particles
 * at once. The last one builds its effects from prefab data instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestEngine.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { registerAnimComponents(); }
    // A stopped effect; the test sets it up and plays it.
    ParticleSystem* effect(const char* name = "Effect") {
        GameObject* o = GameObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        // Set before the first step, because the component would otherwise begin to play when it
        // starts.
        ps->playOnAwake = false;
        ps->looping = false;
        ps->rateOverTime = 0;
        return ps;
    }
    testing_support::TestEngine test;
};

// The burst at time 0 comes out inside Play itself, before any step. The second comes at 0.25 s,
// frame 15, and its five particles die at 0.75 s, frame 45, while the cycle still runs.
TEST_F(ParticleSystemTest, BurstComesOutAtPlayAndEachParticleLivesItsLifetime) {
    ParticleSystem* ps = effect();
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->bursts = {{0, 20}, {0.25f, 5}};
    test.step();  // started
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 20u);
    test.frames(15);
    EXPECT_EQ(ps->particleCount(), 25u);
    test.frames(15);  // the first burst is 0.5 s old
    EXPECT_EQ(ps->particleCount(), 5u);
    test.frames(15);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying());  // its cycle lasts 1 s
    // 45 + 16 = 61 frames, one past the 1 s cycle. The effect is no longer alive because both the
    // emission and the last particle are over.
    test.frames(16);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isAlive());
    ps->Play();  // a pooled effect plays again from the start of its cycle
    EXPECT_EQ(ps->particleCount(), 20u);
}

TEST_F(ParticleSystemTest, RateLetsOutParticlesEvenlyAndLoopingRepeatsTheBursts) {
    ParticleSystem* ps = effect();
    ps->looping = true;
    ps->duration = 0.5f;
    // Longer than the whole test, so no particle dies and the counts show emission alone: 10 + 3 *
    // 3 = 19 after the first second.
    ps->startLifetime = 10;
    ps->rateOverTime = 10;
    ps->bursts = {{0, 3}};
    ps->maxParticles = 100;
    test.step();
    ps->Play();
    test.frames(60);  // 1 s: ten by the rate, three bursts (at 0, 0.5 and 1 s)
    EXPECT_EQ(ps->particleCount(), 19u);
    // Only one more fits under the new limit; what the rate and the bursts ask for beyond it is
    // not added.
    ps->maxParticles = 20;
    test.frames(60);
    EXPECT_EQ(ps->particleCount(), 20u);
    ps->Stop();
    test.frames(10);
    EXPECT_EQ(ps->particleCount(), 20u);  // stopping ends the emission, not the particles
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheStartSpeedAndFallWithGravity) {
    ParticleSystem* ps = effect();
    ps->gameObject()->transform().setPosition({2, 1, 0});
    ps->startLifetime = 5;
    ps->startSpeed = 3;
    ps->spreadAngle = 0;
    ps->direction = 0;  // to the right
    ps->gravityModifier = 1;
    test.step();
    ps->Emit(1);
    test.frames(60);
    Vector3 p = ps->worldPosition(ps->particles()[0]);
    EXPECT_NEAR(p.x, 2 + 3, 1e-3);
    // The wide tolerance allows for gravity added frame by frame: over 60 steps the sum can differ
    // from the exact fall by half a step, 9.81 / 120, or about 0.08.
    EXPECT_NEAR(p.y, 1 - 9.81f / 2, 0.1f);
}

TEST_F(ParticleSystemTest, StartColourChangedAtRunTimeTintsTheNextParticlesAndFadesOverLifetime) {
    ParticleSystem* ps = effect();
    ps->startLifetime = 1;
    ps->colorOverLifetime.keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    test.step();
    ps->Emit(1);
    // The start colour is taken when a particle is emitted, so the first one keeps its green. The
    // colour over lifetime is multiplied in: halfway through, alpha is 0.5.
    ps->startColor = Color(1, 0, 0, 1);  // a lane's colour
    ps->Emit(1);
    test.frames(30);
    Color first = ps->colorOf(ps->particles()[0]);
    Color second = ps->colorOf(ps->particles()[1]);
    EXPECT_EQ(first.g, 1);
    EXPECT_EQ(second.g, 0);
    EXPECT_NEAR(second.a, 0.5f, 1e-3);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectAndWorldOnesStayBehind) {
    for (bool world : {false, true}) {
        SCOPED_TRACE(world ? "world" : "local");
        ParticleSystem* ps = effect();
        ps->simulateInWorldSpace = world;
        ps->startSpeed = 0;
        test.step();
        ps->Emit(1);
        // The object moves after the emission at the origin. With no start speed, any change in
        // the particle's x comes from the object.
        ps->gameObject()->transform().setPosition({5, 0, 0});
        test.step();
        EXPECT_NEAR(ps->worldPosition(ps->particles()[0]).x, world ? 0 : 5, 1e-4);
        GameObject::Destroy(ps->gameObject());
    }
}

// The seed fixes the random directions, and both copies step through the same frames, so positions
// can be compared exactly. The colour keys also show both notations, a hex string and a list of
// channels.
TEST_F(ParticleSystemTest, SceneDataSetsTheEffectAndTheSameSeedGivesTheSameParticles) {
    test.writeContent("fx/touch.prefab", R"({"name": "Touch", "components": [{"type": "ParticleSystem",
        "looping": false, "duration": 1, "rateOverTime": 0, "startLifetime": 1, "startSpeed": 4,
        "spreadAngle": 180, "randomSeed": 7, "bursts": [{"time": 0, "count": 12}],
        "colorOverLifetime": [[0, "#ffffff"], [1, [1, 1, 1, 0]]]}]})");
    auto prefab = Resources::Load<Prefab>("fx/touch");
    ASSERT_TRUE(prefab);
    GameObject* a = GameObject::Instantiate(*prefab->root());
    GameObject* b = GameObject::Instantiate(*prefab->root());
    test.step();  // both play on enable
    auto* pa = a->GetComponent<ParticleSystem>();
    auto* pb = b->GetComponent<ParticleSystem>();
    ASSERT_EQ(pa->particleCount(), 12u);
    ASSERT_EQ(pb->particleCount(), 12u);
    test.frames(10);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(pa->particles()[i].position, pb->particles()[i].position);
    EXPECT_NEAR(pa->particles()[0].velocity.length(), 4, 1e-4);
    EXPECT_EQ(pa->colorOverLifetime.keys.size(), 2u);
}

}  // namespace
