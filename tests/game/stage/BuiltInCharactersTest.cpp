// The characters the generator draws, loaded and played through the game's own components.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/stage/Character.h"

using namespace engine;
using game::Character;

namespace {

const std::vector<std::string> kCharacters = {
    "default-bf",   "default-gf",    "thay-go-nhip",  "be-may",           "anh-ba-den-long", "meo-mun-kieu",
    "dj-sam-set",   "ba-ngoai-rock", "robot-ti-hon",  "co-tien-suong-mu", "ong-vua-tra-sua", "default-op",
    "nhoc-tai-nghe", "chi-dan-bau",  "chim-se-go",
};

bool contentBuilt() { return std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "chars/default-bf.prefab"); }

std::string problems(const testing_support::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
}

std::vector<std::string> triggerNames() {
    std::vector<std::string> names{"Idle"};
    for (const char* kind : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
        for (int i = 0; i < 8; ++i) names.push_back(kind + std::to_string(i));
    return names;
}

class BuiltInCharacter : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
        game::RegisterGameComponents();
    }
    GameObject* spawn(const std::string& path) {
        auto prefab = Resources::Load<Prefab>(path);
        return prefab ? GameObject::Instantiate(*prefab->root()) : nullptr;
    }
    const std::string& id() const { return GetParam(); }

    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

TEST_P(BuiltInCharacter, LoadsQuietlyWithEveryFieldSet) {
    GameObject* object = spawn("chars/" + id());
    ASSERT_NE(object, nullptr);
    test.frames(2);
    auto* character = object->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    EXPECT_NE(character->animator.get(), nullptr);
    ASSERT_NE(character->idleClip, nullptr);
    EXPECT_GT(character->idleClip->length(), 0);
    ASSERT_EQ(character->singLongClips.size(), 8u);
    for (const auto& clip : character->singLongClips) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0);
        EXPECT_TRUE(clip->loop()) << clip->name();
    }
    ASSERT_NE(character->icon, nullptr);
    ASSERT_NE(character->iconLosing, nullptr);
    EXPECT_NE(character->icon->texture, character->iconLosing->texture);
    // An icon is shown at 64 px and less: it must be drawn large enough to scale down.
    EXPECT_GE(character->icon->rect.width, 64);
    EXPECT_NE(character->footTranform.get(), nullptr);
    EXPECT_GT(character->characterScale, 0);
    EXPECT_NE(character->spriteRenderer.get(), nullptr);
    EXPECT_NE(character->spriteRenderer->sprite, nullptr);
    // The foot stays at the root's origin: a swap places the foot before it rescales.
    EXPECT_EQ(character->footTranform->transform().localPosition().y, 0);
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << problems(log);
}

TEST_P(BuiltInCharacter, TheControllerHasEveryTriggerAndSpeed) {
    auto controller = Resources::Load<AnimatorController>("chars/" + id() + "/" + id());
    ASSERT_NE(controller, nullptr);
    std::set<std::string> triggers, floats;
    for (const auto& p : controller->parameters()) {
        if (p.type == AnimatorParameterType::Trigger) triggers.insert(p.name);
        if (p.type == AnimatorParameterType::Float) floats.insert(p.name);
    }
    for (const auto& name : triggerNames()) EXPECT_TRUE(triggers.count(name)) << name;
    EXPECT_EQ(triggers.size(), 33u);
    EXPECT_TRUE(floats.count("IdleSpeed"));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(floats.count("SingLongSpeed" + std::to_string(i))) << i;
    EXPECT_EQ(floats.size(), 9u);
    EXPECT_EQ(controller->animationClips().size(), 33u);
    for (const auto& clip : controller->animationClips()) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0) << clip->name();
        EXPECT_FALSE(clip->spriteTracks().empty()) << clip->name();
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << problems(log);
}

// Each note trigger leaves Idle for a state of its own whose frames are shown, and the
// animator comes back to Idle by itself (a held note when its end comes).
TEST_P(BuiltInCharacter, EachTriggerPlaysItsStateAndReturnsToIdle) {
    GameObject* object = spawn("chars/" + id());
    ASSERT_NE(object, nullptr);
    test.frames(2);
    auto* character = object->GetComponent<Character>();
    ASSERT_NE(character, nullptr);
    Animator* animator = character->animator.get();
    ASSERT_NE(animator, nullptr);
    auto* renderer = character->spriteRenderer.get();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");

    std::set<std::string> statesSeen;
    for (const char* kind : {"Sing", "SingLongStart", "MissNote"}) {
        for (int i = 0; i < 8; ++i) {
            const std::string trigger = kind + std::to_string(i);
            animator->SetTrigger(trigger);
            test.step();
            const auto state = animator->GetCurrentAnimatorStateInfo();
            EXPECT_NE(state.name, "Idle") << trigger;
            EXPECT_GT(state.length, 0) << trigger;
            statesSeen.insert(state.name);
            ASSERT_NE(renderer->sprite, nullptr) << trigger;
            const std::string frame = renderer->sprite->name;
            if (std::string(kind) == "SingLongStart") {
                // A hold loops until its end is called; two seconds change nothing.
                test.frames(120);
                EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, state.name) << trigger;
                const std::string end = "SingLongEnd" + std::to_string(i);
                animator->SetTrigger(end);
                test.step();
                EXPECT_NE(animator->GetCurrentAnimatorStateInfo().name, state.name) << end;
                statesSeen.insert(animator->GetCurrentAnimatorStateInfo().name);
            }
            test.frames(60);
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle") << trigger;
            EXPECT_TRUE(renderer->sprite && renderer->sprite->name.rfind("idle", 0) == 0) << trigger << " " << frame;
        }
    }
    // 8 sing, 8 hold, 8 hold end and 8 miss states, none shared.
    EXPECT_EQ(statesSeen.size(), 32u);
    // The beat restarts the idle bob.
    animator->SetTrigger("Idle");
    test.step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Idle"));
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << problems(log);
}

// Every frame of the sheet has something drawn in it, and the sheet fits a phone's texture.
TEST_P(BuiltInCharacter, NoFrameOfTheSheetIsEmpty) {
    auto sheet = Resources::Load<SpriteSheet>("chars/" + id());
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->texture, nullptr);
    EXPECT_LE(sheet->texture->width(), 2048);
    EXPECT_LE(sheet->texture->height(), 2048);
    ASSERT_FALSE(sheet->frames.empty());
    const auto& pixels = sheet->texture->pixels();
    const int width = sheet->texture->width();
    for (const auto& frame : sheet->frames) {
        long opaque = 0;
        const int x0 = int(frame->rect.x), y0 = int(frame->rect.y);
        for (int y = y0; y < y0 + int(frame->rect.height); ++y)
            for (int x = x0; x < x0 + int(frame->rect.width); ++x)
                if (pixels[size_t(y * width + x) * 4 + 3] > 128) ++opaque;
        EXPECT_GT(double(opaque) / (frame->rect.width * frame->rect.height), 0.08) << frame->name;
    }
}

TEST_P(BuiltInCharacter, HasAVoiceAndATalkingPortraitThatRestsOnItsLastFrame) {
    auto voice = Resources::Load<AudioClip>("Audio/voice-" + id());
    ASSERT_NE(voice, nullptr);
    EXPECT_GT(voice->samples(), 0);
    EXPECT_LT(voice->length(), 0.25f);  // a blip per letter group, not a word
    auto portrait = Resources::Load<SpriteSheet>("portraits/" + id());
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(portrait->frames.size(), 3u);
    EXPECT_EQ(portrait->frames.back()->name, "rest");
    // The bust fills its frame whatever the build: each half of the frame's inside shows some of
    // it, neither the head sunk to the frame's foot nor the frame left empty above it.
    ASSERT_NE(portrait->texture, nullptr);
    const auto& pixels = portrait->texture->pixels();
    const int width = portrait->texture->width();
    auto at = [&](int x, int y) { return &pixels[size_t(y * width + x) * 4]; };
    for (const auto& frame : portrait->frames) {
        const int x0 = int(frame->rect.x), y0 = int(frame->rect.y), size = int(frame->rect.height);
        const auto* fill = at(x0 + 24, y0 + 24);  // the frame's backdrop, in a corner
        const int inset = 16, middle = y0 + size / 2;
        for (auto [from, to] : {std::pair{y0 + inset, middle}, std::pair{middle, y0 + size - inset}}) {
            long drawn = 0, all = 0;
            for (int y = from; y < to; ++y)
                for (int x = x0 + inset; x < x0 + size - inset; ++x, ++all) {
                    const auto* p = at(x, y);
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(int(p[c]) - int(fill[c])) > 8) {
                            ++drawn;
                            break;
                        }
                }
            EXPECT_GT(double(drawn) / double(all), 0.1) << frame->name << ": rows " << from - y0 << " to " << to - y0;
        }
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << problems(log);
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BuiltInCharacter, ::testing::ValuesIn(kCharacters), caseName);

// What the cast shows between them: who faces which way, who is drawn on a child, who the
// camera centres on, who is drawn larger or smaller, and who has a second look.
TEST(BuiltInCast, DiffersWhereTheStagesNeedIt) {
    if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
    testing_support::TestEngine test;
    testing_support::LogCapture log;
    game::RegisterGameComponents();
    struct Seen {
        std::set<std::string> facingLeft, onChild, focused, small, large;
    } seen;
    for (const auto& id : kCharacters) {
        auto prefab = Resources::Load<Prefab>("chars/" + id);
        ASSERT_NE(prefab, nullptr) << id;
        GameObject* object = GameObject::Instantiate(*prefab->root());
        auto* c = object->GetComponent<Character>();
        ASSERT_NE(c, nullptr) << id;
        if (!c->facingFlag) seen.facingLeft.insert(id);
        if (!object->GetComponent<SpriteRenderer>()) seen.onChild.insert(id);
        if (c->focusCameraTranform.get()) seen.focused.insert(id);
        if (c->characterScale < 1) seen.small.insert(id);
        if (c->characterScale > 1) seen.large.insert(id);
    }
    // The players face the opponent from the right; the companions are drawn on a child.
    EXPECT_EQ(seen.facingLeft, (std::set<std::string>{"default-bf", "nhoc-tai-nghe", "chi-dan-bau"}));
    EXPECT_EQ(seen.onChild, (std::set<std::string>{"default-gf", "chim-se-go"}));
    EXPECT_EQ(seen.focused, (std::set<std::string>{"default-bf", "nhoc-tai-nghe", "chi-dan-bau", "thay-go-nhip"}));
    EXPECT_EQ(seen.small, (std::set<std::string>{"be-may", "nhoc-tai-nghe", "chim-se-go"}));
    EXPECT_EQ(seen.large, (std::set<std::string>{"ong-vua-tra-sua"}));

    // The second looks keep the note states, so a sequence can switch in the middle of a song.
    struct Second {
        const char* controller;
        const char* idleFrame;
    };
    const Second seconds[] = {{"chars/default-bf/default-bf-cheer", "cheer"},
                              {"chars/default-bf/default-bf-tired", "tired"},
                              {"chars/thay-go-nhip/thay-go-nhip-tired", "tired"},
                              {"chars/default-op/default-op-tired", "tired"}};
    for (const auto& s : seconds) {
        auto controller = Resources::Load<AnimatorController>(s.controller);
        ASSERT_NE(controller, nullptr) << s.controller;
        EXPECT_EQ(controller->parameters().size(), 42u) << s.controller;
        ASSERT_FALSE(controller->animationClips().empty());
        const auto& idle = controller->animationClips().front();
        ASSERT_FALSE(idle->spriteTracks().empty());
        EXPECT_NE(idle->spriteTracks().front().keys.front().sprite.find(s.idleFrame), std::string::npos) << s.controller;
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << problems(log);
}

}  // namespace
