// The note skins the generator draws: the hit line's keys and the tile templates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestEngine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/play/BoxBase.h"
#include "game/stage/ImageScaleTick.h"
#include "game/stage/NoteThemeData.h"
#include "game/ui/ImageAnimate.h"

using namespace engine;

namespace {

// Checks each note skin twice: as a prefab brought to life and as raw pixels. The first test
// instantiates the skin, follows its theme component to the short tile, the long tile and the hit
// line, then runs engine frames while it taps and stops the keys. The second loads the sheet under
// the same path and measures its frames by name. Both run once for each id listed here, after the
// fixture has registered the game's components.
const std::vector<std::string> kSkins = {"default-note", "gem-note", "bubble-note"};

bool contentBuilt() {
    // The first skin's prefab stands for all of them; if another skin is absent, its own tests
    // fail and are not skipped.
    return std::filesystem::exists(std::filesystem::path(IVORAK_GENERATED_DIR) / "notes/default-note.prefab");
}

std::string logText(const testing_support::LogCapture& log) {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
}

// Mean colour difference per channel (0..255) between two frames of one size, over the pixels
// either of them covers.
double difference(const SpriteSheet& sheet, const Sprite& a, const Sprite& b) {
    // The size is taken from the first frame alone, so the second must be at least as large or the
    // loop reads its neighbours in the sheet.
    const auto& px = sheet.texture->pixels();
    const int width = sheet.texture->width();
    double sum = 0;
    long covered = 0;
    for (int y = 0; y < int(a.rect.height); ++y)
        for (int x = 0; x < int(a.rect.width); ++x) {
            const size_t ia = size_t(((int(a.rect.y) + y) * width + int(a.rect.x) + x) * 4);
            const size_t ib = size_t(((int(b.rect.y) + y) * width + int(b.rect.x) + x) * 4);
            // A pixel is left out only if both frames are mostly transparent there. One that a
            // single frame covers still counts, so a different outline adds to the result as well
            // as a different colour.
            if (px[ia + 3] < 128 && px[ib + 3] < 128) continue;
            ++covered;
            for (int ch = 0; ch < 3; ++ch) sum += std::abs(int(px[ia + ch]) - int(px[ib + ch]));
        }
    // Two covered pixels, one differing by 30, 60 and 90 and one not at all, give 180 / 6 = 30.
    // With nothing covered the result is 0, which reads as no difference.
    return covered ? sum / (covered * 3.0) : 0;
}

class BuiltInNoteSkin : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!contentBuilt()) GTEST_SKIP() << "this build made no content";
        game::RegisterGameComponents();
    }
    const std::string& id() const { return GetParam(); }
    testing_support::TestEngine test;
    testing_support::LogCapture log;
};

// Four keys in lane order from left to right; a tap plays the press frames and ends on the
// resting look, which is also what Stop shows and what the key wears before any tap.
TEST_P(BuiltInNoteSkin, TheHitLineHasFourKeysThatRestOnTheirLastFrame) {
    auto prefab = Resources::Load<Prefab>("notes/" + id());
    ASSERT_NE(prefab, nullptr);
    GameObject* skin = GameObject::Instantiate(*prefab->root());
    test.frames(2);
    auto* theme = skin->GetComponent<game::NoteThemeData>();
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->hitLine.get(), nullptr);
    ASSERT_NE(theme->shortBox.get(), nullptr);
    ASSERT_NE(theme->longBox.get(), nullptr);

    // The tile templates: a head for every lane on each side, the long tile's bodies and tails
    // too, each side's unlike the other's, and every renderer the tile drives.
    for (GameObject* tile : {theme->shortBox.get(), theme->longBox.get()}) {
        auto* box = tile->GetComponent<game::BoxBase>();
        ASSERT_NE(box, nullptr) << tile->name();
        ASSERT_NE(box->headRenderer.get(), nullptr) << tile->name();
        const bool isLong = tile == theme->longBox.get();
        using Sprites = std::vector<std::shared_ptr<Sprite>>;
        // Pointers to the tile's own lists, not copies; they hold as long as the instantiated skin
        // does.
        std::vector<std::pair<const Sprites*, const Sprites*>> sides = {{&box->headSprites, &box->opHeadSprites}};
        if (isLong) {
            sides.push_back({&box->bodySprites, &box->opBodySprites});
            sides.push_back({&box->tailSprites, &box->opTailSprites});
        }
        for (const auto& [mine, theirs] : sides) {
            ASSERT_EQ(mine->size(), 4u) << tile->name();
            ASSERT_EQ(theirs->size(), 4u) << tile->name();
            for (int lane = 0; lane < 4; ++lane) {
                ASSERT_NE((*mine)[lane], nullptr) << tile->name() << " " << lane;
                ASSERT_NE((*theirs)[lane], nullptr) << tile->name() << " " << lane;
                // This compares sprite objects, not their pictures; the sheet test below measures
                // how far the heads differ in colour.
                EXPECT_NE((*mine)[lane], (*theirs)[lane]) << tile->name() << " " << lane;
            }
        }
        if (!isLong) continue;
        // The parts have different types, so they are cast to plain pointers to share one loop;
        // only null matters here.
        for (const void* part : {(const void*)box->longBody.get(), (const void*)box->holdBody.get(), (const void*)box->bodyRenderer.get(),
                                 (const void*)box->tailRenderer.get(), (const void*)box->holdBodyRenderer.get(),
                                 (const void*)box->holdTailRenderer.get()})
            EXPECT_NE(part, nullptr) << tile->name();
        // A held body shows brighter than one at rest.
        EXPECT_GT(box->holdBodyRenderer->color.r + box->holdBodyRenderer->color.a,
                  box->bodyRenderer->color.r + box->bodyRenderer->color.a);
    }

    GameObject* line = theme->hitLine.get();
    ASSERT_EQ(line->childCount(), 4u);
    // The line is on the stage's beat list: it swells on the beat.
    auto* pulse = line->GetComponent<game::ImageScaleTick>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_GT(pulse->scale.x, 1);
    {
        // The line waits hidden through the opening while the beats already come: shown, it
        // still stands at its own size.
        auto template_ = Resources::Load<Prefab>("notes/" + id() + "/HitLine");
        ASSERT_TRUE(template_ && template_->root());
        GameObject* waiting = GameObject::Instantiate(*template_->root());
        // The order matters: the beat must arrive while the line is inactive, and frames must pass
        // both before and after it is shown, or a swell left half done would go unseen. The skin's
        // own line gets no beat in this test and so serves as the measure.
        waiting->SetActive(false);
        waiting->GetComponent<game::ImageScaleTick>()->Tick(120);
        test.frames(30);
        waiting->SetActive(true);
        test.frames(30);
        EXPECT_NEAR(waiting->transform().localScale().x, line->transform().localScale().x, 1e-3);
        EXPECT_NEAR(waiting->transform().localScale().y, line->transform().localScale().y, 1e-3);
        // Removed at once so that it takes no part in the frames run for the keys below.
        GameObject::DestroyImmediate(waiting);
    }
    // Far to the left of any key, so lane 0 passes; after that each key must stand strictly to the
    // right of the one before.
    float lastX = -1e9f;
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* key = line->child(size_t(lane));
        EXPECT_EQ(key->name(), "Lane" + std::to_string(lane));
        EXPECT_GT(key->transform().localPosition().x, lastX) << lane;
        lastX = key->transform().localPosition().x;
        auto* animate = key->GetComponent<game::ImageAnimate>();
        auto* renderer = key->GetComponent<SpriteRenderer>();
        ASSERT_NE(animate, nullptr) << lane;
        ASSERT_NE(renderer, nullptr) << lane;
        // With a single frame the pressed and resting looks would be the same, and the checks
        // below would prove nothing.
        ASSERT_GE(animate->frames.size(), 2u) << lane;
        for (const auto& f : animate->frames) ASSERT_NE(f, nullptr) << lane;
        EXPECT_FALSE(animate->playOnStart) << lane;
        EXPECT_FALSE(animate->loop) << lane;
        const auto rest = animate->frames.back();
        // Gives a name even when no sprite is set, so a failure prints "none" instead of reading
        // through a null pointer.
        auto shown = [&] { return renderer->sprite ? renderer->sprite->name : std::string("none"); };
        EXPECT_EQ(shown(), rest->name) << lane << ": before a tap";
        animate->Play();
        // The timing is part of the check: the first press frame must still show after 5 engine
        // frames, and the whole run must be over after 35. Changing the animation's speed can
        // break either side.
        test.frames(5);
        EXPECT_EQ(shown(), animate->frames.front()->name) << lane << ": pressed";
        test.frames(30);
        EXPECT_EQ(shown(), rest->name) << lane << ": after a tap";
        animate->Play();
        test.frames(5);
        animate->Stop();
        // Read with no frame run in between, so Stop must put the resting sprite back itself and
        // not leave it to the next update.
        EXPECT_EQ(shown(), rest->name) << lane << ": stopped";
    }
    EXPECT_FALSE(log.contains("", LogLevel::Warning)) << logText(log);
}

// Heads, bodies and tails for both sides, none empty, the opponent's unlike the player's,
// a held body brighter than a plain one.
TEST_P(BuiltInNoteSkin, TheSheetHasEveryTilePartForBothSides) {
    auto sheet = Resources::Load<SpriteSheet>("notes/" + id());
    ASSERT_NE(sheet, nullptr);
    EXPECT_LE(sheet->texture->width(), 2048);
    EXPECT_LE(sheet->texture->height(), 2048);
    const auto& px = sheet->texture->pixels();
    const int width = sheet->texture->width();
    // Share of the rectangle that is more than half opaque; soft glows and faint edges do not
    // count.
    auto coverage = [&](const Sprite& s) {
        long n = 0;
        for (int y = int(s.rect.y); y < int(s.rect.y + s.rect.height); ++y)
            for (int x = int(s.rect.x); x < int(s.rect.x + s.rect.width); ++x) n += px[size_t(y * width + x) * 4 + 3] > 128;
        return double(n) / (s.rect.width * s.rect.height);
    };
    // Mean of red, green and blue added together, so it runs from 0 to 765. Mostly transparent
    // pixels are left out, which keeps a frame's empty surroundings from darkening it.
    auto brightness = [&](const Sprite& s) {
        double sum = 0;
        long n = 0;
        for (int y = int(s.rect.y); y < int(s.rect.y + s.rect.height); ++y)
            for (int x = int(s.rect.x); x < int(s.rect.x + s.rect.width); ++x) {
                const size_t i = size_t(y * width + x) * 4;
                if (px[i + 3] < 128) continue;
                sum += px[i] + px[i + 1] + px[i + 2];
                ++n;
            }
        return n ? sum / n : 0;
    };
    for (int lane = 0; lane < 4; ++lane) {
        const std::string n = std::to_string(lane);
        for (const char* part : {"head", "ophead", "body", "hold", "tail", "opbody", "optail"}) {
            const auto frame = sheet->find(part + n);
            // Must stop the test here: the comparisons after this loop look up four of these
            // frames again and dereference them unchecked.
            ASSERT_NE(frame, nullptr) << part << n;
            EXPECT_GT(coverage(*frame), 0.2) << part << n;
        }
        EXPECT_GT(difference(*sheet, *sheet->find("head" + n), *sheet->find("ophead" + n)), 30) << lane;
        // The margin is on the summed scale, about 20 per channel: a body at 300 needs a held body
        // above 360.
        EXPECT_GT(brightness(*sheet->find("hold" + n)), brightness(*sheet->find("body" + n)) + 60) << lane;
    }
    // One frame serves every lane, so its name has no number; it may be much sparser than a tile
    // part.
    const auto spark = sheet->find("spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_GT(coverage(*spark), 0.05);
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    // Test names may hold only letters, digits and underscores, so "gem-note" becomes "gem_note".
    // Two ids that differ only in such signs would end up with the same name, which is not
    // allowed. The cast is needed because isalnum is undefined for negative values.
    for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, BuiltInNoteSkin, ::testing::ValuesIn(kSkins), caseName);

}  // namespace
