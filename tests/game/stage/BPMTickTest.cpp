#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/stage/BPMTick.h"
#include "game/stage/ITick.h"

using namespace engine;
using game::BPMTick;
using game::ITick;

namespace {

// A beat receiver that writes down when it heard the beat.
struct Pulse : Component, ITick {
    static inline std::vector<std::string>* heard = nullptr;
    std::string tag;
    void Tick(int bpm) override {
        if (heard) heard->push_back(tag + "@" + std::to_string(bpm) + ":" + std::to_string(Time::frameCount()));
    }
};

class BPMTickTest : public ::testing::Test {
protected:
    void SetUp() override { Pulse::heard = &heard; }
    void TearDown() override { Pulse::heard = nullptr; }

    GameObject* receiver(const std::string& name, const std::string& tag) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<Pulse>()->tag = tag;
        return o;
    }
    BPMTick* clock(int bpm, std::vector<GameObject*> listed) {
        BPMTick* c = GameObject::Create("Clock")->AddComponent<BPMTick>();
        c->bpm = bpm;
        for (GameObject* o : listed) c->beatObjects.emplace_back(o);
        return c;
    }

    std::vector<std::string> heard;
    testing_support::TestEngine test;
};

TEST_F(BPMTickTest, PlainClockBeatsOnTheFirstFrameAndAfterEachBeatTimeSkippingMissedOnes) {
    std::vector<int64_t> beatFrames;
    std::vector<int> tempos;
    BPMTick* c = clock(100, {});
    c->onTick.add([&](int bpm) {
        tempos.push_back(bpm);
        beatFrames.push_back(Time::frameCount());
    });
    test.frames(80, 0.02);  // 1.6 s at 0.6 s a beat
    // The first frame beats at once; then the first frames past 0.6 s and 1.2 s.
    EXPECT_EQ(beatFrames, (std::vector<int64_t>{1, 31, 61}));
    EXPECT_EQ(tempos, (std::vector<int>{100, 100, 100}));

    beatFrames.clear();
    c->bpm = 600;  // 0.1 s a beat: one 0.3 s frame spans three beats and raises one
    c->time = 0;
    c->index = 1;
    test.step(0.3);
    EXPECT_EQ(beatFrames.size(), 1u);
    EXPECT_EQ(c->index, 4);
}

TEST_F(BPMTickTest, EachListedObjectsFirstReceiverTicksActiveOrNotAndLateObjectsOnlyThroughAddBeatObject) {
    GameObject* twoReceivers = receiver("Singer", "first");
    twoReceivers->AddComponent<Pulse>()->tag = "second";
    GameObject* sleeping = receiver("Light", "light");
    sleeping->SetActive(false);
    GameObject* plain = GameObject::Create("Prop");  // nothing to tick: skipped
    BPMTick* c = clock(120, {twoReceivers, sleeping, plain});
    test.step();  // Start subscribes

    GameObject* pushedLate = receiver("Late", "late");
    c->beatObjects.emplace_back(pushedLate);  // the list alone is read only at start
    c->AddBeatObject(receiver("Wired", "wired"));
    c->AddBeatObject(twoReceivers);  // listed twice: still one tick

    heard.clear();
    c->RaiseTick(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"first@120:1", "light@120:1", "wired@120:1"}));
}

TEST_F(BPMTickTest, DestroyedReceiversAreSkippedAndAClockWithoutTempoStaysSilent) {
    GameObject* gone = receiver("Gone", "gone");
    GameObject* kept = receiver("Kept", "kept");
    BPMTick* c = clock(0, {gone, kept});
    test.step();
    GameObject::Destroy(gone);
    test.frames(120);  // 2 s at tempo 0: no beat, no failure
    EXPECT_TRUE(heard.empty());

    c->RaiseTick(90);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept@90:121"}));
}

}  // namespace
