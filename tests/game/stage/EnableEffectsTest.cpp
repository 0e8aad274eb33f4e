/*
 * Checks what happens at the moment an object becomes active: one component starts a list of
 * clips, the other starts particles and a sound found by name. Objects are hidden before the
 * components are added, so the fields are filled in before the first enable. Sounds are counted as
 * the difference in effectsStarted() around an activation, because earlier cases leave their own
 * starts in the running count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixtures.h"
#include "LogCapture.h"
#include "SoundLog.h"
#include "TestEngine.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/AudioManager2.h"
#include "game/stage/PlayOnEnable.h"
#include "game/stage/PlaySoundOnEnable.h"

using namespace engine;
using namespace effects_fixtures;
using testing_support::effectsStarted;
using testing_support::writeClip;
using game::AudioManager2;
using game::PlayOnEnable;
using game::PlaySoundOnEnable;
using testing_support::LogCapture;

namespace {

class EnableEffectsTest : public ::testing::Test {
protected:
    // Built before the engine and destroyed after it, so messages from its start and shutdown are
    // caught too.
    LogCapture log;
    testing_support::TestEngine test;
};

// Three activations of the two-clip list must start 2 sounds each, 6 in total. The empty list must
// start none and log no failed lookup.
TEST_F(EnableEffectsTest, PlaySoundOnEnablePlaysTheWholeListInOneFrameOnEveryEnable) {
    auto a = writeClip(test, "whoosh"), b = writeClip(test, "pop");
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<AudioClip>> clips;
        int perEnable;
    };
    const std::vector<Case> cases = {
        {"two clips", {a, b}, 2},
        {"an empty list", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create("Banner");
        o->SetActive(false);
        o->AddComponent<PlaySoundOnEnable>()->listAudioClip = c.clips;
        // A second count over the whole case: it would catch a sound started while hiding, which
        // falls outside the checks made within one activation.
        int total = effectsStarted();
        for (int activation = 0; activation < 3; ++activation) {
            int before = effectsStarted();
            o->SetActive(true);
            EXPECT_EQ(effectsStarted() - before, c.perEnable) << "activation " << activation;
            test.step();
            // Still measured from before the activation, so the number must not have grown during
            // the extra frame.
            EXPECT_EQ(effectsStarted() - before, c.perEnable) << "nothing more in later frames";
            o->SetActive(false);  // hiding plays nothing
            test.step(0.2);
        }
        EXPECT_EQ(effectsStarted() - total, 3 * c.perEnable);
        GameObject::DestroyImmediate(o);
    }
    EXPECT_FALSE(log.contains("Not found"));
}

TEST_F(EnableEffectsTest, PlayOnEnableStartsTheParticlesAndThenTheNamedSound) {
    writeClip(test, "chime");
    struct Case {
        const char* what;
        bool particles;
        std::string soundName;
        int effects;
    };
    // The case without a name stands first, before the others play a sound, so that it can check
    // that no sound manager appears.
    const std::vector<Case> cases = {
        {"particles and no name: particles only", true, "", 0},
        {"a name and no particles: the sound only", false, "chime", 1},
        {"both", true, "chime", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = GameObject::Create("Sparkle");
        o->SetActive(false);
        ParticleSystem* ps = nullptr;
        if (c.particles) {
            ps = o->AddComponent<ParticleSystem>();
            // With automatic play off, particles found playing can only have been started by the
            // component under test.
            ps->playOnAwake = false;
        }
        o->AddComponent<PlayOnEnable>()->soundName = c.soundName;
        bool managerBefore = GameObject::FindObjectOfType<AudioManager2>() != nullptr;
        // The count is read only when a manager already exists; otherwise it starts from 0, and
        // the check for a missing manager below keeps its meaning.
        int before = managerBefore ? effectsStarted() : 0;
        o->SetActive(true);
        if (ps) {
            EXPECT_TRUE(ps->isPlaying());
        }
        if (c.soundName.empty() && !managerBefore) {
            EXPECT_EQ(GameObject::FindObjectOfType<AudioManager2>(), nullptr) << "the sound manager is never asked";
        } else {
            EXPECT_EQ(effectsStarted() - before, c.effects);
        }
        GameObject::DestroyImmediate(o);
        test.step(0.2);
    }
    // An empty name must be skipped and not looked up, or the first case would have logged a
    // failed search.
    EXPECT_FALSE(log.contains("Not found"));
}

// A failed sound lookup is logged and must not keep the particles from starting.
TEST_F(EnableEffectsTest, AnUnknownSoundNameIsNotFoundAndTheParticlesStillStart) {
    GameObject* o = GameObject::Create("Sparkle");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    o->AddComponent<PlayOnEnable>()->soundName = "no-such-sound";
    o->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(log.contains("Not found"));
}

}  // namespace
