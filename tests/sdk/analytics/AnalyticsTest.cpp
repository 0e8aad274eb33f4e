/*
 * Checks two analytics services: one that writes each event as a line of JSON and takes remote
 * values from a file, and a scripted one that keeps events in memory and becomes ready on a chosen
 * frame. The fixture keeps both files in the rig's data folder, so a test writes the values before
 * initialize and reads the events after shutdown. Readiness is observed in two ways, by a
 * component that polls it in Update and by the announcement, and both are tied to exact frame
 * numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "sdk/analytics/FileAnalytics.h"
#include "sdk/analytics/FileRemoteValues.h"
#include "sdk/analytics/ScriptedAnalytics.h"
#include "tests/sdk/SdkTestRig.h"

using namespace sdk::analytics;

namespace {

// A file that can't be opened gives an empty list, which then fails the caller's comparison.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    // Builds and installs the service but does not initialize it, so that a test can also check
    // the time before.
    std::shared_ptr<FileAnalytics> make() {
        auto a = std::make_shared<FileAnalytics>(rig.test.dataDir() / "analytics.jsonl",
                                                 std::make_unique<FileRemoteValues>(rig.test.dataDir() / "remote-values.json"));
        sdk::Services::install(a);
        return a;
    }
    void writeRemote(const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the service reads it. Earlier content is replaced.
        std::ofstream(rig.test.dataDir() / "remote-values.json") << text;
    }
    sdk_testing::SdkTestRig rig;
};

TEST_F(FileAnalyticsTest, EachKindOfEventIsOneJsonLineInTheDataFolderAndIsKept) {
    auto a = make();
    a->designEvent("Ads:ShowAds:NotMain", 1);
    a->designEvent("BannerAds:Click-result-dad");
    a->progressionEvent(ProgressionStatus::Start, "song_index_0");
    a->progressionEvent(ProgressionStatus::Fail, "song_index_0", 1250);
    a->adEvent(AdAction::FailedShow, AdType::RewardedVideo, "house", "house-pub/1000000003");
    // Shut down before the file is read, so that every line has been written out. The events kept
    // in memory can still be asked for afterwards.
    a->onShutdown();

    auto lines = readLines(rig.test.dataDir() / "analytics.jsonl");
    // Compared as text, so the order of the keys and the form of the numbers count too: a design
    // value of 1 is written as 1.0, a score of 1250 has no fraction, and a value or score that was
    // not given has no key.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"event":"design","name":"Ads:ShowAds:NotMain","value":1.0})",
                         R"({"event":"design","name":"BannerAds:Click-result-dad"})",
                         R"({"event":"progression","status":"start","name":"song_index_0"})",
                         R"({"event":"progression","status":"fail","name":"song_index_0","score":1250})",
                         R"({"event":"ad","action":"failed show","type":"rewarded video","network":"house","placement":"house-pub/1000000003"})"}));
    auto kept = a->events();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[3].describe(), "progression fail song_index_0 1250");
}

TEST_F(FileAnalyticsTest, EventsSentFromSeveralThreadsAtOnceAreAllWrittenWhole) {
    auto a = make();
    std::vector<std::thread> threads;
    // Four threads with a hundred events each make the 400 lines expected below. Each thread gets
    // its own copy of the number, since the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&a, t] {
            for (int i = 0; i < 100; ++i) a->designEvent("thread-" + std::to_string(t), i);
        });
    for (auto& t : threads) t.join();
    a->onShutdown();
    auto lines = readLines(rig.test.dataDir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 400u);
    // With exceptions turned off, the parser returns a discarded value for bad text, so a line
    // mixed from two threads fails here and is printed.
    for (auto& line : lines) EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    EXPECT_EQ(a->events().size(), 400u);
}

// A component that reads the readiness in its Update, as the remote configuration does.
struct ReadinessProbe : engine::Component {
    sdk::analytics::Analytics* analytics = nullptr;
    int64_t firstReadyFrame = -1;
    void Update() override {
        // Keeps the first ready frame only; -1 means that no Update has seen it ready.
        if (firstReadyFrame < 0 && analytics->isRemoteConfigsReady()) firstReadyFrame = engine::Time::frameCount();
    }
};

TEST_F(FileAnalyticsTest, RemoteValuesFromTheFileAreReadyInTheFrameAfterInitialiseAndAnnouncedOnce) {
    // Covers each form a value can take here. Strings come back as they are, and numbers and
    // booleans as their text, such as "2.5" and "true". An object has no text form, so asking for
    // it gives the caller's default, just like a missing name.
    writeRemote(R"({"MAXHEL": "40", "OBOXT": 2.5, "ISCLLAPI": 1, "nested": {"a": 1}, "flag": true})");
    auto a = make();
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ReadinessProbe>();
    probe->analytics = a.get();
    int announced = 0;
    a->onRemoteConfigsReady.add([&] { ++announced; });

    rig.frames(2);
    EXPECT_FALSE(a->isRemoteConfigsReady()) << "not before initialise";
    EXPECT_EQ(a->getRemoteConfigsValueAsString("MAXHEL", "dflt"), "dflt");
    a->initialize();
    EXPECT_FALSE(a->isRemoteConfigsReady());
    rig.frames(3);
    // Initialized after frame 2, so the values must be in place by the time Update runs in frame
    // 3. Two more frames follow, in which a second announcement would be counted.
    EXPECT_EQ(probe->firstReadyFrame, 3);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(a->getRemoteConfigsValueAsString("MAXHEL"), "40");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("OBOXT"), "2.5");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("ISCLLAPI"), "1");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("flag"), "true");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("nested", "none"), "none");
    EXPECT_EQ(a->getRemoteConfigsValueAsString("MISSING", "d"), "d");
}

TEST_F(FileAnalyticsTest, WithoutAUsableFileTheValuesStayUnreadySoCachedOnesAreKept) {
    // The last entry is valid JSON but an array, which has no names to look values up by.
    for (const char* content : {"", "not json", "[1, 2]"}) {
        SCOPED_TRACE(content);
        std::filesystem::remove(rig.test.dataDir() / "remote-values.json");
        // Writes a file only for an entry with text; otherwise the round runs without one, thanks
        // to the remove above.
        if (*content) writeRemote(content);
        // Made before the service, so it hears the whole start, and made anew in each round, so a
        // message from an earlier round can't satisfy the check.
        testing_support::LogCapture log;
        auto a = make();
        a->initialize();
        rig.frames(3);
        EXPECT_FALSE(a->isRemoteConfigsReady());
        EXPECT_TRUE(log.contains("stay unready"));
    }
}

TEST(ScriptedAnalyticsTest, RemoteValuesBecomeReadyOnTheChosenFrameAndAreAnnouncedOnce) {
    sdk_testing::SdkTestRig rig;
    auto a = std::make_shared<ScriptedAnalytics>();
    sdk::Services::install(a);
    a->setRemoteValue("WeekOrder", "213");
    a->becomeReadyOnFrame(5);
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<ReadinessProbe>();
    probe->analytics = a.get();
    std::vector<int64_t> announcedOn;
    a->onRemoteConfigsReady.add([&] { announcedOn.push_back(rig.frame()); });

    rig.frames(4);
    EXPECT_FALSE(a->isRemoteConfigsReady());
    // The value is already set but held back until the service is ready, so the caller's default
    // is returned.
    EXPECT_EQ(a->getRemoteConfigsValueAsString("WeekOrder", "123456789"), "123456789");
    rig.frames(3);
    EXPECT_EQ(probe->firstReadyFrame, 5);
    // One entry shows both the frame and that it was announced once, although frames 6 and 7 ran
    // as well.
    EXPECT_EQ(announcedOn, std::vector<int64_t>{5});
    EXPECT_EQ(a->getRemoteConfigsValueAsString("WeekOrder"), "213");
}

TEST(ScriptedAnalyticsTest, KeepsEventsSentFromAnotherThread) {
    // Stands alone, without a rig or an installed service; keeping events needs neither.
    ScriptedAnalytics a;
    // Joined before the next event is sent, which fixes the order of the two.
    std::thread([&] { a.adEvent(AdAction::Show, AdType::Interstitial, "partner", "1000001"); }).join();
    a.progressionEvent(ProgressionStatus::Complete, "song_index_2", 900);
    auto events = a.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].describe(), "ad show interstitial partner 1000001");
    EXPECT_EQ(events[1].describe(), "progression complete song_index_2 900");
}

}  // namespace
