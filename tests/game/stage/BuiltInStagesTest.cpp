// The stages the generator writes: one for every built-in song and the fallback stage.
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EffectsFixtures.h"
#include "LogCapture.h"
#include "SoundLog.h"
#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/core/MiscUtils.h"
#include "game/stage/AnimationTick.h"
#include "game/stage/AnimationTool.h"
#include "game/stage/Character.h"
#include "game/stage/ITick.h"
#include "game/stage/ImageScaleTick.h"
#include "game/stage/MapData.h"
#include "game/stage/MovingLoop.h"
#include "game/stage/NoteThemeData.h"
#include "game/stage/ParallaxBackground.h"
#include "game/stage/PlayOnEnable.h"
#include "game/stage/PlaySoundOnEnable.h"
#include "game/stage/PlaySoundTrigger.h"
#include "game/stage/RotationLoop.h"
#include "game/stage/ShakeRandom.h"
#include "game/stage/TextScoreBonusEffect.h"
#include "game/stage/TimeMusicTrigger.h"
#include "game/ui/Dialog.h"
#include "game/ui/ImageAnimate.h"
#include "sdk/SdkServices.h"
#include "sdk/video/VideoPlayer.h"

using namespace engine;

namespace {

struct StageCase {
    std::string id;
    std::string opponent;  // the song's opponent character ("" for the fallback stage)
};

std::vector<StageCase> stageCases() {
    std::vector<StageCase> cases;
    const std::filesystem::path songs = std::filesystem::path(IVORAK_TEST_SOURCE_DIR) / "../content/songs";
    std::ifstream listFile(songs / "list.json");
    if (!listFile) return cases;
    const auto list = nlohmann::json::parse(listFile);
    for (const auto& id : list.at("songs")) {
        std::ifstream song(songs / (id.get<std::string>() + ".json"));
        cases.push_back({id.get<std::string>(), nlohmann::json::parse(song).at("opCharacter").get<std::string>()});
    }
    cases.push_back({"default-map", ""});
    return cases;
}

bool contentBuilt() {
    return std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "maps/default-map.prefab");
}

std::string logText(const testing_support::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class BuiltInStage : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();  // the finale's film player
    }
    // The stage made and woken: two frames, so every component has started.
    GameObject* place(const std::string& id) {
        auto prefab = Resources::Load<Prefab>("maps/" + id);
        if (!prefab) return nullptr;
        GameObject* root = GameObject::Instantiate(*prefab->root());
        test.frames(2);
        return root;
    }
    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

// The three characters where the song wants them, the scenery drawn, the music named, quietly
// and quickly: a song's stage with its characters loads while the song is being prepared.
TEST_P(BuiltInStage, LoadsItsCastAndSceneryQuickly) {
    const auto& stage = GetParam();
    // The main thread's own CPU time: a busy machine (a parallel test run) stretches the wall
    // clock, not the work a stage needs, and stages load on the main thread.
    const double started = threadCpuMs();
    auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
    ASSERT_NE(prefab, nullptr);
    GameObject* root = GameObject::Instantiate(*prefab->root());
    const double ms = threadCpuMs() - started;
    ASSERT_NE(root, nullptr);
    RecordProperty("load_ms", std::to_string(ms));
    // The aim is 300 ms on a quiet machine (the benchmark's figure); a test on a busy one only
    // guards against a stage that loads many times slower than the rest. Sanitizer builds decode
    // several times slower, so there the time is only recorded.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    EXPECT_LT(ms, 1500) << stage.id;
#endif
    test.frames(2);

    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->player.get(), nullptr);
    ASSERT_NE(map->opponent.get(), nullptr);
    EXPECT_NE(map->player.get(), map->opponent.get());
    ASSERT_NE(map->player->icon, nullptr);
    EXPECT_EQ(map->player->icon->texture, Sprite::Find("icons/default-bf")->texture);
    if (!stage.opponent.empty()) {
        const auto icon = Sprite::Find("icons/" + stage.opponent);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(map->opponent->icon, nullptr);
        EXPECT_EQ(map->opponent->icon->texture, icon->texture) << stage.id;
    }
    // The companion: the opponent's own object on the first lesson, none on one stage, the
    // drum spirit everywhere else.
    if (stage.id == "tutorial") {
        EXPECT_EQ(map->girlfriend.get(), map->opponent.get());
    } else if (stage.id == "robot-ti-hon_mach-dien-mua-xuan") {
        EXPECT_EQ(map->girlfriend.get(), nullptr);
    } else {
        ASSERT_NE(map->girlfriend.get(), nullptr);
        EXPECT_NE(map->girlfriend.get(), map->opponent.get());
        EXPECT_EQ(map->girlfriend->icon->texture, Sprite::Find("icons/default-gf")->texture);
    }
    // The rating pop-up with its four words and the combo.
    auto* popup = map->scoreBonusEffect.get();
    ASSERT_NE(popup, nullptr) << stage.id;
    for (GameObject* word : {popup->gPerfect.get(), popup->gGood.get(), popup->gCool.get(), popup->gBad.get()})
        EXPECT_NE(word, nullptr) << stage.id;
    EXPECT_NE(popup->textCombo.get(), nullptr) << stage.id;
    EXPECT_NE(map->openingMusic, nullptr);
    EXPECT_NE(map->endingMusic, nullptr);
    for (const char* layer : {"Scenery/Back", "Scenery/Floor"}) {
        GameObject* picture = root->Find(layer);
        ASSERT_NE(picture, nullptr) << layer;
        auto* renderer = picture->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << layer;
        EXPECT_NE(renderer->sprite, nullptr) << layer;
        // Behind the characters (drawn at order 0) and everything in play.
        EXPECT_LT(renderer->sortingOrder, 0) << layer;
    }
    // A stage that brings its own note skin points at a hit line with four keys.
    if (map->hitLine.get()) {
        EXPECT_EQ(map->hitLine->childCount(), 4u);
        EXPECT_NE(map->shortBox.get(), nullptr);
        EXPECT_NE(map->longBox.get(), nullptr);
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

std::string caseName(const ::testing::TestParamInfo<StageCase>& info) {
    std::string name;
    for (char c : info.param.id) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BuiltInStage, ::testing::ValuesIn(stageCases()), caseName);

// How long a played piece lasts: an animation its first clip over the speed of the state it
// starts in, a film its frames; 0 for a conversation, which lasts until it is read.
double pieceSeconds(GameObject& piece) {
    if (auto* animator = piece.GetComponent<Animator>()) {
        const auto& controller = animator->runtimeAnimatorController();
        if (!controller || controller->animationClips().empty() || controller->defaultState() < 0) return -1;
        return controller->animationClips()[0]->length() / controller->states()[size_t(controller->defaultState())].speed;
    }
    if (auto* film = piece.GetComponent<sdk::video::VideoPlayer>()) return film->clipLength();
    return 0;
}

// A clip's calls into the stage bridge: each names one of its operations with an argument it
// can use on this stage.
void expectBridgeCalls(GameObject& piece, const game::MapData& map, const std::string& stage) {
    auto* animator = piece.GetComponent<Animator>();
    EXPECT_NE(piece.GetComponent<game::AnimationTool>(), nullptr) << stage << ": " << piece.name();
    const auto& clip = *animator->runtimeAnimatorController()->animationClips()[0];
    EXPECT_FALSE(clip.events().empty()) << stage << ": " << piece.name();
    for (const auto& e : clip.events()) {
        SCOPED_TRACE(stage + ": " + piece.name() + " calls " + e.function + " at " + std::to_string(e.time));
        EXPECT_GE(e.time, 0);
        EXPECT_LE(e.time, clip.length());
        if (e.function == "FocusCharacter") {
            EXPECT_TRUE(e.intParameter >= 0 && e.intParameter <= 2);
            if (e.intParameter == 0) {
                EXPECT_NE(map.girlfriend.get(), nullptr) << "no companion to look at";
            }
        } else if (e.function == "PlaySound" || e.function == "PlayBGMusic") {
            EXPECT_NE(Resources::Load<AudioClip>(e.objectReference), nullptr);
        } else if (e.function == "ChangeMyPlayer" || e.function == "ChangeOpponentPlayer" || e.function == "ChangeGirlfriendPlayer") {
            auto controller = Resources::Load<AnimatorController>(e.objectReference);
            ASSERT_NE(controller, nullptr);
            // The new look still sings: a sequence may change it in the middle of a song.
            EXPECT_GE(controller->parameterIndex("Sing0"), 0);
            EXPECT_GE(controller->parameterIndex("Idle"), 0);
        } else {
            ADD_FAILURE() << "not an operation of the bridge";
        }
    }
}

// Each piece of a sequence is something the stage can play, of (0, 4] s, an opening at most
// 12 s in all; a conversation's lines each name a speaker who is on that stage ("bf" is the
// player), and its portraits rest on their last frame.
TEST_P(BuiltInStage, SequencesArePlayableAndConversationsNameTheCast) {
    const auto& stage = GetParam();
    GameObject* root = place(stage.id);
    ASSERT_NE(root, nullptr);
    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    std::vector<std::string> speakers{"bf"};
    if (!stage.opponent.empty()) speakers.push_back(stage.opponent);
    if (map->girlfriend.get() && map->girlfriend.get() != map->opponent.get()) speakers.push_back("default-gf");
    int openingConversations = 0, entrances = 0, films = 0;
    double openingSeconds = 0;
    const char* suffix[3] = {"", "-end", "-lose"};
    int listIndex = -1;
    for (const auto* list : {&map->openingAnimations, &map->endingAnimations, &map->loseAnimations}) {
        ++listIndex;
        for (const auto& ref : *list) {
            GameObject* piece = ref.get();
            ASSERT_NE(piece, nullptr) << stage.id;
            EXPECT_FALSE(piece->activeSelf()) << stage.id << ": " << piece->name() << " shows before its turn";
            auto* dialog = piece->GetComponent<game::Dialog>();
            auto* animator = piece->GetComponent<Animator>();
            auto* film = piece->GetComponent<sdk::video::VideoPlayer>();
            ASSERT_TRUE(dialog || animator || film) << stage.id << ": " << piece->name();
            if (!dialog) {
                const double seconds = pieceSeconds(*piece);
                EXPECT_GT(seconds, 0) << stage.id << ": " << piece->name();
                EXPECT_LE(seconds, 4.0) << stage.id << ": " << piece->name();
                if (listIndex == 0) openingSeconds += seconds;
                if (animator) {
                    expectBridgeCalls(*piece, *map, stage.id);
                    if (listIndex == 0) ++entrances;
                }
                if (film) ++films;
                continue;
            }
            if (listIndex == 0) ++openingConversations;
            else EXPECT_EQ(dialog->fileName, stage.id + suffix[listIndex]) << stage.id;
            EXPECT_NE(dialog->dialogText.get(), nullptr);
            EXPECT_NE(dialog->opponentVoice, nullptr);
            EXPECT_NE(dialog->playerVoice, nullptr);
            auto text = dialog->fileName.empty() ? dialog->defaultText
                                                 : Resources::Load<TextAsset>("maps/" + dialog->fileName);
            ASSERT_NE(text, nullptr) << stage.id;
            int lines = 0;
            size_t start = 0;
            while (start < text->text.size()) {
                size_t end = text->text.find('\n', start);
                if (end == std::string::npos) end = text->text.size();
                const std::string line = text->text.substr(start, end - start);
                start = end + 1;
                if (line.empty()) continue;
                ++lines;
                EXPECT_EQ(line[0], '~') << line;
                const size_t colon = line.find(':');
                ASSERT_NE(colon, std::string::npos) << line;
                const std::string speaker = line.substr(1, colon - 1);
                EXPECT_NE(std::find(speakers.begin(), speakers.end(), speaker), speakers.end()) << stage.id << ": " << line;
                EXPECT_GT(line.size() - colon - 1, 2u) << line;
            }
            EXPECT_GE(lines, 2) << stage.id;
            std::vector<GameObject*> portraits;
            if (dialog->multiCharacter) {
                for (const auto& c : dialog->characters) portraits.push_back(c.get());
                EXPECT_EQ(portraits.size(), speakers.size()) << stage.id;
            } else {
                portraits = {dialog->opponent.get(), dialog->player.get()};
            }
            for (GameObject* portrait : portraits) {
                ASSERT_NE(portrait, nullptr) << stage.id;
                auto* animate = portrait->GetComponent<game::ImageAnimate>();
                ASSERT_NE(animate, nullptr) << portrait->name();
                EXPECT_FALSE(animate->playOnStart);
                ASSERT_FALSE(animate->frames.empty());
                ASSERT_NE(animate->frames.back(), nullptr);
                EXPECT_EQ(animate->frames.back()->name, "rest");
            }
        }
    }
    EXPECT_LE(openingSeconds, 12.0) << stage.id;
    // Every week's first song opens with a conversation, the others with an entrance, one song
    // and the fallback with nothing; each song's stage ends, and ends losing, with something to
    // play, the plain fallback with nothing.
    const bool weekOpener = stage.id == "tutorial" || stage.id == "be-may_keo-bong-gon-biet-bay" ||
                            stage.id == "anh-ba-den-long_pho-den-long-ba-mau" || stage.id == "meo-mun-kieu_vu-dieu-rau-meo" ||
                            stage.id == "dj-sam-set_bass-rung-ca-pho" || stage.id == "ba-ngoai-rock_trau-cau-va-guitar" ||
                            stage.id == "robot-ti-hon_banh-rang-biet-hat" || stage.id == "co-tien-suong-mu_suong-som-dao-xa" ||
                            stage.id == "ong-vua-tra-sua_tran-chau-den-toi";
    const bool quiet = stage.id == "kelundo" || stage.id == "default-map";
    EXPECT_EQ(openingConversations, weekOpener ? 1 : 0) << stage.id;
    EXPECT_EQ(entrances, weekOpener || quiet ? 0 : 1) << stage.id;
    EXPECT_EQ(films, stage.id == "ong-vua-tra-sua_da-it-duong-nhieu" ? 1 : 0) << stage.id;
    EXPECT_EQ(map->endingAnimations.empty(), stage.id == "default-map") << stage.id;
    EXPECT_EQ(map->loseAnimations.empty(), stage.id == "default-map") << stage.id;
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

// The stages taken together.
class BuiltInStages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
        game::RegisterGameComponents();
        sdk::RegisterSdkTypes();
    }
    testing_support::TestEngine test;
};

TEST_F(BuiltInStages, ExactlyOneBringsItsOwnNoteSkin) {
    std::vector<std::string> withSkin;
    for (const auto& stage : stageCases()) {
        auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
        ASSERT_NE(prefab, nullptr) << stage.id;
        GameObject* root = GameObject::Instantiate(*prefab->root());
        if (root->GetComponent<game::MapData>()->hitLine.get()) withSkin.push_back(stage.id);
        GameObject::DestroyImmediate(root);
    }
    EXPECT_EQ(withSkin, (std::vector<std::string>{"dj-sam-set_bao-neon"}));
}

// Everything the stage lists on the beat answers it, and its one timed cue comes early in the
// song with actions that all reach something.
TEST_P(BuiltInStage, BeatObjectsAnswerTheBeatAndTheCueIsDue) {
    const auto& stage = GetParam();
    GameObject* root = place(stage.id);
    ASSERT_NE(root, nullptr);
    auto* map = root->GetComponent<game::MapData>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->beatObjects.empty()) << stage.id;
    for (const auto& ref : map->beatObjects) {
        GameObject* object = ref.get();
        ASSERT_NE(object, nullptr) << stage.id;
        std::vector<game::ITick*> receivers;
        for (auto* c : object->GetComponents<Component>())
            if (auto* tick = dynamic_cast<game::ITick*>(c)) receivers.push_back(tick);
        ASSERT_EQ(receivers.size(), 1u) << stage.id << ": " << object->name();
        if (auto* flash = dynamic_cast<game::AnimationTick*>(receivers[0])) {
            ASSERT_FALSE(flash->animators.empty());
            for (const auto& animator : flash->animators)
                EXPECT_TRUE(game::MiscUtils::HasAnimatorParameter(flash->triggerName, animator.get())) << object->name();
        } else if (auto* pulse = dynamic_cast<game::ImageScaleTick*>(receivers[0])) {
            EXPECT_GT(pulse->scale.x, 0) << object->name();
            // A pulse out and back fits the fastest beat (200 bpm).
            EXPECT_LE(2 * pulse->time, 0.3f) << object->name();
        }
    }
    auto cues = root->GetComponentsInChildren<game::TimeMusicTrigger>(true);
    ASSERT_EQ(cues.size(), 1u) << stage.id;
    EXPECT_GT(cues[0]->timeTrigger, 0);
    EXPECT_LT(cues[0]->timeTrigger, 10);
    ASSERT_FALSE(cues[0]->listTrigger.empty());
    for (const auto& action : cues[0]->listTrigger) {
        ASSERT_NE(action.get(), nullptr) << stage.id;
        if (auto* show = dynamic_cast<game::AnimationTrigger*>(action.get())) {
            ASSERT_FALSE(show->animators.empty());
            for (const auto& animator : show->animators)
                EXPECT_TRUE(game::MiscUtils::HasAnimatorParameter(show->triggerName, animator.get())) << stage.id;
        } else if (auto* sound = dynamic_cast<game::PlaySoundTrigger*>(action.get())) {
            ASSERT_FALSE(sound->listAudioClip.empty());
            for (const auto& clip : sound->listAudioClip) EXPECT_NE(clip, nullptr) << stage.id;
        }
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

// Ten seconds of a song on the stage, its clock driven by hand: the cue fires once, on time,
// and its piece pops up and bursts; the decorations keep moving without a word in the log.
TEST_P(BuiltInStage, TheCueFiresOnceInTheSongsFirstTenSeconds) {
    const auto& stage = GetParam();
    auto song = effects_fixtures::RunningSong::Make();
    auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
    ASSERT_NE(prefab, nullptr);
    GameObject* root = GameObject::Instantiate(*prefab->root(), song.stageRoot);
    auto cues = root->GetComponentsInChildren<game::TimeMusicTrigger>(true);
    ASSERT_EQ(cues.size(), 1u);
    game::TimeMusicTrigger* cue = cues[0];
    auto bursts = root->GetComponentsInChildren<engine::ParticleSystem>(true);
    int firedAt = -1, sounds = 0;
    for (int frame = 0; frame < 600; ++frame) {
        song.feed->now = float(frame) / 60;
        const int before = testing_support::effectsStarted();
        const bool wasFired = cue->isTriggered;
        test.step(1.0 / 60);
        sounds += testing_support::effectsStarted() - before;
        if (cue->isTriggered && !wasFired) firedAt = frame;
        // The stage root swings as the camera's focus would.
        song.stageRoot->transform().setPosition({std::sin(float(frame) / 40), 0, 0});
    }
    ASSERT_GE(firedAt, 0) << stage.id;
    EXPECT_NEAR(float(firedAt) / 60, cue->timeTrigger, 2.0f / 60) << stage.id;
    EXPECT_GE(sounds, 1) << stage.id;
    bool burst = false;
    for (auto* particles : bursts) burst = burst || particles->gameObject()->activeInHierarchy();
    EXPECT_TRUE(burst) << stage.id << ": the cue's piece set off no burst";
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

// Across the stages, every kind of decoration is in use somewhere.
TEST_F(BuiltInStages, EveryKindOfDecorationIsOnSomeStage) {
    std::map<std::string, int> seen;
    for (const auto& stage : stageCases()) {
        auto prefab = Resources::Load<Prefab>("maps/" + stage.id);
        ASSERT_NE(prefab, nullptr) << stage.id;
        GameObject* root = GameObject::Instantiate(*prefab->root());
        auto count = [&](const char* name, size_t n) { seen[name] += int(n); };
        count("ParallaxBackground", root->GetComponentsInChildren<game::ParallaxBackground>(true).size());
        count("MovingLoop", root->GetComponentsInChildren<game::MovingLoop>(true).size());
        count("RotationLoop", root->GetComponentsInChildren<game::RotationLoop>(true).size());
        count("ShakeRandom", root->GetComponentsInChildren<game::ShakeRandom>(true).size());
        count("AnimationTick", root->GetComponentsInChildren<game::AnimationTick>(true).size());
        count("ImageScaleTick", root->GetComponentsInChildren<game::ImageScaleTick>(true).size());
        count("PlaySoundTrigger", root->GetComponentsInChildren<game::PlaySoundTrigger>(true).size());
        count("PlaySoundOnEnable", root->GetComponentsInChildren<game::PlaySoundOnEnable>(true).size());
        for (auto* burst : root->GetComponentsInChildren<game::PlayOnEnable>(true)) {
            // A burst sits hidden until its cue shows it, so it goes off then and only then.
            EXPECT_FALSE(burst->gameObject()->activeSelf()) << stage.id;
            auto* particles = burst->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(particles, nullptr) << stage.id;
            EXPECT_FALSE(particles->playOnAwake);
            EXPECT_FALSE(particles->bursts.empty());
            count("PlayOnEnable", 1);
        }
        for (auto* trigger : root->GetComponentsInChildren<game::AnimationTrigger>(true))
            if (!dynamic_cast<game::AnimationTick*>(trigger)) count("AnimationTrigger", 1);
        GameObject::DestroyImmediate(root);
    }
    for (const char* kind : {"ParallaxBackground", "MovingLoop", "RotationLoop", "ShakeRandom", "AnimationTick", "ImageScaleTick",
                             "AnimationTrigger", "PlaySoundTrigger", "PlayOnEnable", "PlaySoundOnEnable"})
        EXPECT_GT(seen[kind], 0) << kind;
}

// The tutorial's hints: markers that show, and a box that speaks the first lesson's lines high
// enough on the screen to leave the hit line and the tile on it in view.
TEST_F(BuiltInStages, TutorialHintsShowClearOfTheHitLine) {
    testing_support::LogCapture log;
    for (const char* marker : {"tutorial-hand", "tutorial-warning"}) {
        auto prefab = Resources::Load<Prefab>(marker);
        ASSERT_NE(prefab, nullptr) << marker;
        auto* renderer = prefab->root()->GetComponent<SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << marker;
        EXPECT_NE(renderer->sprite, nullptr) << marker;
        EXPECT_GT(renderer->sortingOrder, 200) << marker << ": under the lifted tile head";
    }
    auto prefab = Resources::Load<Prefab>("tutorial-opponent-note");
    ASSERT_NE(prefab, nullptr);
    GameObject* box = GameObject::Instantiate(*prefab->root());
    auto* dialog = box->GetComponent<game::Dialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fileName, "tutorial-opponent-note");
    for (const char* text : {"maps/tutorial-opponent-note", "maps/tutorial-long-note", "maps/tutorial-wrong-tap"})
        EXPECT_NE(Resources::Load<TextAsset>(text), nullptr) << text;
    auto* panel = box->Find("SafeArea/Box")->GetComponent<RectTransform>();
    ASSERT_NE(panel, nullptr);
    // The hit line stands about a fifth of the way up a 1920-unit canvas; a head on it reaches
    // some 140 units higher.
    EXPECT_GT(panel->anchoredPosition.y - panel->sizeDelta.y / 2, 0.21f * 1920 + 140);
    EXPECT_FALSE(log.contains("", LogLevel::Warning));
}

}  // namespace
