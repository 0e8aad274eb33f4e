/*
 * Checks how a dialog box splits a text into lines, types the speech, switches portraits, plays
 * voice blips and closes. A case writes a text under maps/, loads it through the fixture, then
 * lets frames pass or taps, and looks at the box. Time advances through frames(), which files the
 * sounds under a running frame number, so blips can be compared with the typing. The scene is
 * built by the first call of box(), so a case that needs another document has to pass it in that
 * call. At 60 frames a second one unit of speech takes 0.05 s, or 3 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "OverlayFixture.h"
#include "SoundLog.h"
#include "engine/audio/PcmData.h"
#include "engine/core/Text.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageAnimate.h"

using namespace engine;
using game::Dialog;
using game::ImageAnimate;

namespace {

// The json delimiter is needed: the text "(built)" contains a parenthesis followed by a quote,
// which would end a plain raw string early. The box starts inactive, so it opens only through
// Load. The portraits and the speech are no raycast targets, which leaves taps to the box's own
// Image.
constexpr const char* kTwoPortraits = R"json({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Box", "active": false,
   "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Image", "color": "#202030"},
                  {"type": "Dialog", "opponent": "Canvas/Box/Opponent", "player": "Canvas/Box/Player",
                   "dialogText": "Canvas/Box/Speech", "opponentVoice": "Audio/voiceOpp", "playerVoice": "Audio/voiceBf"}],
   "children": [
     {"name": "Opponent", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false},
                                         {"type": "ImageAnimate", "playOnStart": false, "frameTime": 0.1}]},
     {"name": "Player", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false},
                                       {"type": "ImageAnimate", "playOnStart": false, "frameTime": 0.1}]},
     {"name": "Speech", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "(built)", "raycastTarget": false}]}]}]}]})json";

// Names no voice clips, so this box falls back to the built-in blip. The portraits do not play on
// start, so one that animates was started by the dialog.
constexpr const char* kManyPortraits = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Box", "active": false,
   "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Image"},
                  {"type": "Dialog", "multiCharacter": true, "characters": ["Canvas/Box/Red", "Canvas/Box/Blue"],
                   "dialogText": "Canvas/Box/Speech"}],
   "children": [
     {"name": "Red", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false},
                                    {"type": "ImageAnimate", "playOnStart": false, "frameTime": 0.1}]},
     {"name": "Blue", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false},
                                     {"type": "ImageAnimate", "playOnStart": false, "frameTime": 0.1}]},
     {"name": "Speech", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]}]}]})";

// GoogleTest builds a new fixture for each test, so the box, the counters and the collected sounds
// start fresh there. Cases looping inside one test share them and have to reset what they compare.
class DialogTest : public ::testing::Test {
public:
    // The sounds are written before a scene is loaded. The 0.1 s clips last 6 frames at 60 a
    // second, which sets the blip spacing the tests expect.
    void SetUp() override {
        using testing_support::toneWav;
        ui.test.writeContent("Audio/voiceOpp.wav", toneWav(0.1));
        ui.test.writeContent("Audio/voiceBf.wav", toneWav(0.1));
        ui.test.writeContent("Audio/pixelText.wav", toneWav(0.1));
        ui.test.writeContent("Audio/clickText.wav", toneWav(0.05));
    }
    // The document counts only while no box is held; later calls return the same box whatever they
    // pass. Once box_ reads as none, the next call builds the scene again.
    Dialog& box(const char* document = kTwoPortraits) {
        if (!box_) {
            ui.load(document);
            box_ = GameObject::FindByPath("Canvas/Box")->GetComponent<Dialog>();
        }
        return *box_;
    }
    void text(const std::string& name, const std::string& content) { ui.test.writeContent("maps/" + name + ".txt", content); }
    // Loads a text written under maps/ with a callback that counts.
    void load(const std::string& name) { box().Load("maps/" + name, [this] { ++closes; }); }
    std::string shown() { return box().dialogText->text; }
    // A box closed mid-line leaves its portraits as they were; a case starts them all still.
    void stopPortraits() {
        // The true includes inactive objects: the portraits sit under a closed box at this point
        // and would be passed over otherwise.
        for (auto* a : box().gameObject()->GetComponentsInChildren<ImageAnimate>(true)) a->Stop();
    }
    bool open() { return box().gameObject()->activeSelf(); }
    bool active(const char* portrait) { return GameObject::FindByPath(std::string("Canvas/Box/") + portrait)->activeSelf(); }
    bool animating(const char* portrait) {
        return GameObject::FindByPath(std::string("Canvas/Box/") + portrait)->GetComponent<ImageAnimate>()->isPlaying;
    }
    // Sounds are collected after each step under numbers that start at 1 and run on through the
    // whole test, so framesOf() gives positions on one time line.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.step();
            sounds.collect(++frame);
        }
    }
    // A finger down on the box and up again: the click comes with the lift.
    void tap() {
        // The frames a tap needs are ordinary frames: typing and voice go on during them, so later
        // frame counts have to allow for them.
        ui.input().press("Canvas/Box");
        while (ui.input().pending()) frames(1);
    }
    // Frames until the speech shows whole (or a limit).
    int framesToType(const std::string& speech) {
        int n = 0;
        // The limit turns a speech that never completes into a wrong count instead of an endless
        // loop.
        while (shown() != speech && n < 2000) {
            frames(1);
            ++n;
            // The text shown so far must equal the prefix of the speech with the same UTF-16
            // length. A cut inside a multi-byte letter would break that equality, and so would
            // leftover text from another line.
            EXPECT_EQ(text::utf16Prefix(speech, text::utf16Length(shown())), shown()) << "half a letter at " << n;
        }
        return n;
    }

    testing_support::OverlayFixture ui;
    testing_support::SoundLog sounds;
    testing_support::LogCapture log;
    engine::Ref<Dialog> box_;  // reads as none once a case destroyed the box
    int closes = 0;
    int frame = 0;
};

TEST(DialogLinesTest, LinesSplitAtLineFeedsAndParseAsLeadSpeakerAndSpeech) {
    // A final line feed yields one more, empty line, and a carriage return stays on its line. That
    // extra line decides below whether a tap on the last speech finishes it or closes the box.
    EXPECT_EQ(Dialog::SplitLines("a\nb\r\n\nc\n"), (std::vector<std::string>{"a", "b\r", "", "c", ""}));
    EXPECT_EQ(Dialog::SplitLines(""), (std::vector<std::string>{""}));

    struct Case {
        const char* line;
        bool usable;
        const char* speaker;
        const char* speech;
    };
    // A line needs at least 4 UTF-16 units: "-b:" has 3 and is dropped, "-bf:" has 4 and is kept
    // with an empty speech. The emoji line has 5 bytes but 3 units, so counting bytes would
    // wrongly keep it. The bullet's literal is split in two because b and f are hex digits and
    // would be read as part of the escape before them.
    const std::vector<Case> cases = {
        {"", false, "", ""},
        {"-", false, "", ""},
        {"-bf", false, "", ""},
        {"-b:", false, "", ""},
        {"\xF0\x9F\x8E\xA4:", false, "", ""},  // a pair of units and a colon: 3
        {"-bf:", true, "bf", ""},
        {"-bf:Beep!", true, "bf", "Beep!"},
        {"-dad:Time: now: go", true, "dad", "Time: now: go"},  // later colons belong to the speech
        {"-mẹ:Con ơi\r", true, "mẹ", "Con ơi\r"},               // nothing is trimmed
        {"\xE2\x80\xA2" "bf:Hi", true, "bf", "Hi"},             // a lead letter goes whole
        {"-no colon here", true, "", "no colon here"},          // the opponent says it all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Dialog::Line line;
        ASSERT_EQ(Dialog::ParseLine(c.line, line), c.usable);
        if (!c.usable) continue;
        EXPECT_EQ(line.speaker, c.speaker);
        EXPECT_EQ(line.speech, c.speech);
    }
}

TEST_F(DialogTest, ShortLinesNeverShowAndTheFirstUsableOneTypesWithItsSpeakersPortrait) {
    // Split, this gives "", "-", "-b", "-bf", the spoken line and a last empty one. Indexes 0 to 3
    // are too short, so lineIndex lands on 4 without the skipped lines taking any typing time.
    text("short", "\n-\n-b\n-bf\n-dad:Hello there\n");
    load("short");
    EXPECT_TRUE(open());
    EXPECT_EQ(box().lineIndex, 4);
    EXPECT_EQ(framesToType("Hello there"), 33);  // 11 units × 0.05 s
    EXPECT_TRUE(active("Opponent"));
    EXPECT_FALSE(active("Player"));
}

TEST_F(DialogTest, OnlyBfExactlyIsThePlayerWithThePlayersVoice) {
    struct Case {
        const char* speaker;
        bool player;
    };
    // The comparison is case sensitive: "Bf" and "BF" speak as the opponent, like other names.
    // Without stopPortraits() the second case would still find the Player animating, because the
    // first one closed its box in mid-line.
    for (const Case c : {Case{"bf", true}, Case{"Bf", false}, Case{"BF", false}, Case{"gf", false}}) {
        SCOPED_TRACE(c.speaker);
        // Texts stay cached once read: one per case.
        stopPortraits();
        text(std::string("who-") + c.speaker, std::string("-") + c.speaker + ":Beep bop ba!");
        load(std::string("who-") + c.speaker);
        frames(1);
        EXPECT_EQ(active("Player"), c.player);
        EXPECT_EQ(active("Opponent"), !c.player);
        EXPECT_EQ(animating("Player"), c.player);
        EXPECT_EQ(animating("Opponent"), !c.player);
        // Sixteen frames have now passed, enough for blips every 6 frames, while the 12 units need
        // 36. The line is therefore still typing when the tap comes.
        frames(15);
        ASSERT_FALSE(sounds.effects.empty());
        EXPECT_EQ(sounds.effects.back().clip, c.player ? "voiceBf" : "voiceOpp");
        tap();  // finishes the line: it is the last, so the box closes
        EXPECT_FALSE(open());
        // Cleared so that the next case cannot pass on a blip of this one.
        sounds.effects.clear();
    }
}

TEST_F(DialogTest, FortyUnitsTypeInTwoSecondsWithABlipEachClipLengthAndNoneAfter) {
    const std::string speech = "Beep bop skee! Ready to rap, little one?";
    ASSERT_EQ(text::utf16Length(speech), 40u);
    text("song", "-dad:" + speech + "\n-bf:Beep!\n");
    load("song");
    EXPECT_EQ(framesToType(speech), 120);
    EXPECT_FALSE(animating("Opponent"));  // stopped with the typing
    // One more second without a tap: the box waits on the finished line, and a voice still running
    // would add about ten blips here.
    frames(60);
    auto blips = sounds.framesOf("voiceOpp");
    ASSERT_GE(blips.size(), 19u);
    ASSERT_LE(blips.size(), 20u);
    // The first blip comes one clip length after the start, not at once: frames 6, 12, 18 and so
    // on. The twentieth would fall on frame 120, where typing ends, so 19 or 20 are both accepted.
    for (size_t i = 0; i < blips.size(); ++i) EXPECT_NEAR(blips[i], 6 * int(i + 1), 1) << "blip " << i;
    EXPECT_LE(blips.back(), 120);
}

// Accented letters take several bytes in UTF-8, so a byte count would make this speech type too
// long. The expected time is 3 frames for each UTF-16 unit, and framesToType() checks every frame
// for a cut letter.
TEST_F(DialogTest, AVietnameseSpeechTypesInItsUtf16LengthTimesAFrameOfTypingNeverHalfALetter) {
    const std::string speech = "Đêm nay ta hát cho vui, được không? Ừ, hát đi!";
    const size_t units = text::utf16Length(speech);
    text("vn", "-mẹ:" + speech);
    load("vn");
    EXPECT_NEAR(framesToType(speech), double(units) * 0.05 * 60, 1);
}

TEST_F(DialogTest, ATapWhileTypingShowsTheWholeLineAndTheNextTapTheNextLine) {
    text("three", "-dad:First line here\n-bf:Second line now\n-dad:Third and last\n");
    load("three");
    // Ten frames type about 3 of the 15 units, so the tap meets a line in progress.
    frames(10);
    EXPECT_NE(shown(), "First line here");
    EXPECT_TRUE(animating("Opponent"));
    tap();
    EXPECT_EQ(shown(), "First line here");
    EXPECT_FALSE(animating("Opponent"));
    // Only the voice clip is counted, so the click of the tap itself does not disturb the
    // comparison.
    size_t blipsAfterTap = sounds.framesOf("voiceOpp").size();
    frames(30);
    EXPECT_EQ(sounds.framesOf("voiceOpp").size(), blipsAfterTap);  // the voice stopped with it
    tap();
    EXPECT_EQ(box().lineIndex, 1);
    EXPECT_TRUE(active("Player"));
    // The 15 units take 45 frames, and about 2 of them have already passed inside tap() before
    // counting starts.
    EXPECT_NEAR(framesToType("Second line now"), 45 - 2, 1);  // the tap's own frames count
}

// Without a final feed the third speech is the last line, and a tap closes the box while it types.
// With one, an empty fourth line follows: the first tap finishes the speech, and the second moves
// on, finds nothing usable and closes.
TEST_F(DialogTest, ThreeLinesWithAndWithoutAFinalLineFeed) {
    struct Case {
        const char* name;
        const char* ending;
        int tapsToCloseWhileTypingTheThird;
    };
    for (const Case c : {Case{"no final feed", "", 1}, Case{"final feed", "\n", 2}}) {
        SCOPED_TRACE(c.name);
        text(c.name, std::string("-dad:One line\n-bf:Two line\n-dad:Three line") + c.ending);
        load(c.name);
        tap();
        tap();  // first finished, second shown
        tap();
        tap();  // second finished, third shown and typing
        EXPECT_EQ(box().lineIndex, 2);
        EXPECT_NE(shown(), "Three line");
        tap();
        EXPECT_EQ(open(), c.tapsToCloseWhileTypingTheThird > 1);
        if (c.tapsToCloseWhileTypingTheThird > 1) {
            EXPECT_EQ(shown(), "Three line");  // finished, not closed
            tap();
        }
        EXPECT_FALSE(open());
        EXPECT_EQ(closes, 1);
        // The count runs on across loads, so it is reset for the next case.
        closes = 0;
    }
}

TEST_F(DialogTest, ARandomLineClosesOnOneTapEvenWhileTyping) {
    // Load keeps just the one line it picked, so that line is also the last and the rule for
    // tapping a last line applies. The pick may differ from round to round; the checks hold for
    // each of the three lines.
    box().randomLine = true;
    text("random", "-dad:Pick me\n-dad:Or pick me\n-bf:Or me instead\n");
    for (int round = 0; round < 6; ++round) {
        load("random");
        EXPECT_EQ(box().lines.size(), 1u);
        frames(3);
        tap();
        EXPECT_FALSE(open());
    }
    EXPECT_EQ(closes, 6);
}

// A set fileName is looked up under maps/ and wins over the path argument, even an empty one. The
// argument still appears in the error when the lookup fails.
TEST_F(DialogTest, FileNameOverridesThePathAndTheErrorNamesThePathAsPassed) {
    text("tutorial-long-note", "-dad:Hold the long ones!");
    box().fileName = "tutorial-long-note";
    box().Load("", [this] { ++closes; });
    frames(1);
    EXPECT_TRUE(open());
    EXPECT_EQ(box().lines.front(), "-dad:Hold the long ones!");
    // The only line is also the last, so the first tap closes the box; the second must not run the
    // callback again.
    tap();
    tap();
    EXPECT_EQ(closes, 1);

    box().fileName = "no-such-hint";
    // The missing text leaves the box closed, yet the callback runs, so a caller waiting for the
    // dialog to end is not left hanging.
    box().Load("maps/song-Dialogue", [this] { ++closes; });
    EXPECT_TRUE(log.contains("Error load text assets maps/song-Dialogue", LogLevel::Error));
    EXPECT_FALSE(open());
    EXPECT_EQ(closes, 2);  // the tutorial waits for it

    // Without the text but with a default, no error and the default plays.
    log.clear();
    ui.test.writeContent("maps/fallback.txt", "-dad:From the default");
    box().fileName.clear();
    box().defaultText = Resources::Load<TextAsset>("maps/fallback");
    // The default text counts as a successful load. No callback is given, which Load accepts. The
    // log was cleared first, as the error from the step before would still be in it.
    box().Load("maps/absent", nullptr);
    EXPECT_TRUE(open());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(box().lines.front(), "-dad:From the default");
}

TEST_F(DialogTest, MultiCharacterModeShowsTheObjectWhoseLowerCasedNameIsTheSpeaker) {
    box(kManyPortraits);  // before any other use of the box
    struct Case {
        const char* speaker;
        bool red, blue;
    };
    // Only the object's name is lower-cased, not the speaker: "red" finds the object Red, while
    // the speaker "Red" is compared with "red" and matches nothing, leaving both portraits hidden.
    for (const Case c : {Case{"red", true, false}, Case{"blue", false, true}, Case{"Red", false, false}}) {
        SCOPED_TRACE(c.speaker);
        stopPortraits();
        text(std::string("many-") + c.speaker, std::string("-") + c.speaker + ":Hello from the stage");
        load(std::string("many-") + c.speaker);
        frames(1);
        EXPECT_EQ(active("Red"), c.red);
        EXPECT_EQ(active("Blue"), c.blue);
        EXPECT_EQ(animating("Red"), c.red);
        EXPECT_EQ(animating("Blue"), c.blue);
        // Without a match no portrait is the current one; the voice is the built-in blip.
        frames(10);
        ASSERT_FALSE(sounds.effects.empty());
        EXPECT_EQ(sounds.effects.back().clip, "pixelText");
        box().gameObject()->SetActive(false);
    }
}

TEST_F(DialogTest, EveryWayOfClosingRunsTheCallbackExactlyOnce) {
    text("one", "-dad:Only one line here");
    struct Case {
        const char* name;
        std::function<void(DialogTest&)> close;
    };
    // The ways differ in what survives: a tap or a deactivation keeps the objects, while Destroy
    // removes the box and its speech. The callback has to run once for each, which includes both
    // taps of the first case although its first one already closes the box.
    const std::vector<Case> cases = {
        {"tap past the last line", [](DialogTest& t) { t.tap(); t.tap(); }},
        {"tap while the last line types", [](DialogTest& t) { t.tap(); }},
        {"deactivated from outside while typing", [](DialogTest& t) { t.box().gameObject()->SetActive(false); }},
        {"parent deactivated", [](DialogTest&) { GameObject::FindByPath("Canvas")->SetActive(false); }},
        {"destroyed", [](DialogTest& t) { GameObject::Destroy(t.box().gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the reference makes load() build a new scene. The old canvas is removed at once
        // and in a loop, so that path lookups cannot find a leftover one.
        box_ = nullptr;
        for (GameObject* o = GameObject::FindByPath("Canvas"); o; o = GameObject::FindByPath("Canvas"))
            GameObject::DestroyImmediate(o);
        closes = 0;
        load("one");
        frames(5);
        // Held as a Ref because the destroyed case takes the Text along; it then reads as none and
        // the tween check is skipped. In the other cases a typing tween still running would go on
        // writing into a closed box.
        Ref<Text> speech = box().dialogText;
        c.close(*this);
        // These frames let a deferred Destroy take effect and give a second callback the chance to
        // show up.
        frames(3);
        EXPECT_EQ(closes, 1);
        if (speech) {
            EXPECT_FALSE(Tweens::isTweening(speech.get()));
        }
    }
}

// The click has to be heard although the same tap deactivates the box, so closing must not cut it
// off or skip it.
TEST_F(DialogTest, TheTapSoundPlaysOnEveryTapTheClosingOneIncluded) {
    text("click", "-dad:Short one");
    load("click");
    tap();
    EXPECT_EQ(sounds.framesOf("clickText").size(), 1u);
    EXPECT_FALSE(open());
}

TEST_F(DialogTest, LoadingAgainStartsFromTheFirstLine) {
    text("lose", "-dad:You lost!\n-bf:Beep...\n");
    load("lose");
    // Four taps: finish the first line, show the second, finish it, then step onto the empty line
    // after the final feed, which closes the box.
    tap();
    tap();
    tap();
    tap();
    EXPECT_FALSE(open());
    EXPECT_EQ(closes, 1);
    load("lose");  // after a revival, the next loss
    EXPECT_TRUE(open());
    EXPECT_EQ(box().lineIndex, 0);
    // Nine units at 3 frames each. The full count shows that typing began again from nothing.
    EXPECT_EQ(framesToType("You lost!"), 27);
    EXPECT_EQ(closes, 1);
}

// The callback must run even though there is nothing to show, or the caller would wait for good.
// The five further frames check that it does not come a second time.
TEST_F(DialogTest, ATextWithNoUsableLineLeavesTheBoxClosedAfterOneCallback) {
    box().dialogText->text = "stale";
    text("empty", "\n-\n-a\n");
    load("empty");
    EXPECT_FALSE(open());
    EXPECT_EQ(closes, 1);
    frames(5);
    EXPECT_EQ(closes, 1);
}

// Blips repeat after each clip length, so a length of 0 gives no interval to wait for. The voice
// is left out, and typing has to go on without it.
TEST_F(DialogTest, AVoiceClipWithoutLengthPlaysNoVoiceLoop) {
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = 1;
    pcm->frequency = 8000;
    box().opponentVoice = std::make_shared<AudioClip>("silent", pcm);
    ASSERT_EQ(box().opponentVoice->length(), 0.0f);
    text("silent", "-dad:Not a sound from me");
    load("silent");
    frames(30);
    EXPECT_TRUE(sounds.effects.empty());
    EXPECT_NE(shown(), "");
}

}  // namespace
