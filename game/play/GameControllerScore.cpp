/*
 * Rates taps, keeps the combo and the counts behind the percentages, and plays the feedback of a
 * touch. A tap is rated by its distance from the hit line; the rating updates the combo first, and
 * the bonus is then worked out from that updated combo. Touch effects and lane keys are not driven
 * by routines: a call only records what is due, and stepTouchEffects and stepLaneKeys carry it
 * out, so both must be stepped regularly. Misses go through MissNote, which breaks the combo and
 * costs health.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/GameConstants.h"
#include "game/play/BoxBase.h"
#include "game/play/GameController.h"
#include "game/play/MusicPlayer.h"
#include "sdk/Services.h"
#include "sdk/haptics/Haptics.h"

namespace game {
namespace {

// A lane key's press: down this far (local y) in this many seconds, and back.
constexpr float kKeyPressDepth = -0.18f;
constexpr float kKeyPressSeconds = 0.1f;

void setVocalVolume(MusicController* feed, float volume) {
    if (!feed) return;
    if (MusicPlayer* player = feed->musicPlayer.get()) player->SetVolume(true, volume);
}

// A percentage with two decimals, cut the way the result screen shows it.
float percentOf(int32_t part, int32_t whole) {
    // Scaled by 10000 and cut to a whole number, so decimals are dropped, not rounded: 2 of 3
    // gives 6666 and then 66.66. The whole must not be zero; both callers return before that case.
    const float ratio = float(part) / float(whole) * 10000.0f;
    return float(int32_t(ratio)) / 100.0f;
}

}  // namespace

// With notDie set the health is spared, but the miss still counts and the combo still breaks. One
// call is one miss, however many units of health it costs.
void GameController::MissNote(int units) {
    if (!notDie) decreaseHealth(units);
    ++misses;
    uiUpdateScoreInfo();
    combo = 0;
    onMissOrWrongTapBox.invoke(nullptr);
}

// Brings the vocals back after UpdateCameraFocus has silenced them for an untouched tile.
// Resetting the idle timer also puts off the next idle switch between singers.
void GameController::TruePressButton(bool isOpponent) {
    setVocalVolume(musicController.get(), 1);
    if (!isOpponent) sdk::Services::haptics().impact(sdk::haptics::ImpactStyle::Light);
    idleFocusTimer = 0;
}

// The bands lie inside one another, so the narrowest is tested first. They include their edges and
// treat early and late alike: with the line at 0, a tile at 1 or -1 is PERFECT, 1.5 is GOOD, 4 is
// COOL and 4.1 is BAD.
BonusState GameController::GetTouchState(const BoxBase& box) const {
    const float t = box.worldY();
    const float h = hitLineY();
    if (t >= h - 1 && t <= h + 1) return BonusState::PERFECT;
    if (t >= h - 2 && t <= h + 2) return BonusState::GOOD;
    if (t >= h - 4 && t <= h + 4) return BonusState::COOL;
    return BonusState::BAD;
}

// Only PERFECT extends the combo; any other rating sets it back to 0. Call this before
// GetScoreTouchedBonus, which reads the combo left here.
BonusState GameController::PlayBoxTouchedEffectText(BoxBase& box) {
    const BonusState rating = GetTouchState(box);
    ++playerHits;
    if (rating == BonusState::PERFECT) {
        ++combo;
        ++perfects;
    } else {
        combo = 0;
    }
    // Written into a kept string: a rated tap allocates nothing once it has grown.
    comboText_.clear();
    // A first PERFECT shows no count. From the second on the digits are taken from the right and
    // written back reversed: 12 is stored as 2, 1 and appended as 12.
    if (combo >= 2) {
        comboText_ += " x";
        char digits[16];
        int n = combo, len = 0;
        while (n > 0 && len < 15) {
            digits[len++] = char('0' + n % 10);
            n /= 10;
        }
        while (len > 0) comboText_ += digits[--len];
    }
    playRatingPopup(rating, comboText_);
    return rating;
}

int GameController::GetScoreTouchedBonus(BonusState rating) const {
    switch (rating) {
        // The combo already includes this tap, so the first PERFECT after a break gives 1 + 2 = 3
        // and the third in a row gives 5.
        case BonusState::PERFECT: return combo + 2;
        case BonusState::GOOD: return 2;
        case BonusState::COOL: return 1;
        case BonusState::BAD: return 0;
    }
    return 0;
}

// Takes the new total, not an amount to add.
void GameController::updateScore(int newScore) {
    score = newScore;
    uiUpdateScoreInfo();
}

// One flag serves all reasons, so only the first one given is logged.
void GameController::warnScoreCut(const std::string& why) {
    if (loggedScoreCut_) return;
    loggedScoreCut_ = true;
    engine::Log::Warning("GameController :: " + why);
}

float GameController::GetAccuracy() {
    // Before any player tile has passed there is nothing to divide by, and the accuracy starts at
    // full. Afterwards, 10 passed with 3 misses gives 70.
    if (playerBoxesPassed == 0) return 100;
    return percentOf(playerBoxesPassed - misses, playerBoxesPassed);
}

float GameController::GetPerfectPercent() {
    if (playerBoxesPassed == 0) return 0;
    return percentOf(perfects, playerBoxesPassed);
}

// Counts whole units of speed above the base: 2.7 above gives 2, and a speed at or below the base
// gives 0.
int GameController::GetScoreBonusBySpeed() const {
    return int(std::floor(std::max(0.0f, noteSpeed - GameConstants::BaseSpeed)));
}

// A tenth of game speed is worth about one point, with the fraction cut off: 1.5 gives 5.
int GameController::GetScoreBonusByGameSpeed() const { return int((gameSpeed - 1) * 10); }

void GameController::addTouchEffect(float x, float y, float z, int lane) {
    engine::GameObject* effect = touchEffectPool.Take();
    if (!effect) {
        engine::GameObject* original = touchEffectTemplate.get();
        if (!original) {
            if (!loggedMissingEffect_) engine::Log::Error("GameController :: no touch effect template; PERFECT taps show none");
            loggedMissingEffect_ = true;
            return;
        }
        effect = engine::GameObject::Instantiate(*original);
        // A new effect is registered as active, so that its later Release finds it in the pool
        // like a reused one.
        touchEffectPool.AddActive(effect);
    }
    effect->transform().setPosition({x, y, z});
    setTouchEffectColor(effect, lane);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
    ReleaseTouchEffect(effect);
}

void GameController::ReleaseTouchEffect(engine::GameObject* effect) {
    // A timed entry instead of a routine per effect: a steady song starts no routine a tap.
    pendingEffects_.push_back({effect, engine::Time::time() + double(oneSecondWait)});
}

// Returns due effects to the pool and closes the gaps in a single pass, keeping the order. If the
// first of three entries is due, the other two move to places 0 and 1 and the list shrinks to 2.
// An effect whose object is gone is just dropped.
void GameController::stepTouchEffects() {
    if (pendingEffects_.empty()) return;
    const double now = engine::Time::time();
    size_t kept = 0;
    for (size_t i = 0; i < pendingEffects_.size(); ++i) {
        PendingEffect& entry = pendingEffects_[i];
        if (entry.releaseAt <= now) {
            if (engine::GameObject* effect = entry.effect.get()) touchEffectPool.Release(effect);
            continue;
        }
        if (kept != i) pendingEffects_[kept] = std::move(entry);
        ++kept;
    }
    pendingEffects_.resize(kept);
}

// Starts from where the key stands now, so a press that interrupts another motion does not jump.
// It replaces that motion, including a return still planned.
void GameController::moveLaneKey(int lane, float to, bool returnAfter) {
    if (lane < 0 || size_t(lane) >= laneKeys.size() || size_t(lane) >= laneKeyMotion_.size()) return;
    ImageAnimate* animate = laneKeys[size_t(lane)].get();
    if (!animate) return;
    engine::GameObject* key = animate->gameObject();
    LaneKeyMotion& motion = laneKeyMotion_[size_t(lane)];
    motion.from = key->transform().localPosition().y;
    motion.to = to;
    motion.elapsed = 0;
    motion.duration = kKeyPressSeconds;
    motion.returnAfter = returnAfter;
    motion.moving = true;
}

void GameController::stepLaneKeys(float dt) {
    for (size_t lane = 0; lane < laneKeyMotion_.size() && lane < laneKeys.size(); ++lane) {
        LaneKeyMotion& motion = laneKeyMotion_[lane];
        if (!motion.moving) continue;
        ImageAnimate* animate = laneKeys[lane].get();
        if (!animate) {
            motion.moving = false;
            continue;
        }
        engine::GameObject* key = animate->gameObject();
        motion.elapsed += dt;
        const float t = motion.duration > 0 ? std::min(1.0f, motion.elapsed / motion.duration) : 1.0f;
        engine::Vector3 p = key->transform().localPosition();
        p.y = motion.from + (motion.to - motion.from) * t;
        key->transform().setLocalPosition(p);
        if (t < 1) continue;
        motion.moving = false;
        if (motion.returnAfter) {
            // Read before moveLaneKey, which rewrites this same entry and sets elapsed to 0.
            // Giving the excess to the return keeps the timing even: a 0.1 s press that reached
            // 0.12 s starts its return 0.02 s in.
            const float overshoot = motion.elapsed - motion.duration;
            moveLaneKey(int(lane), 0, false);
            motion.elapsed = overshoot;
        }
    }
}

void GameController::PlayTouchAnim(int lane) {
    playLaneKeyFrames(lane, false);
    moveLaneKey(lane, kKeyPressDepth, true);
}

// The key goes down and stays there, so each start needs a StopLoopTouchAnime to raise it and end
// the vibration.
void GameController::StartLoopTouchAnim(int lane) {
    playLaneKeyFrames(lane, true);
    moveLaneKey(lane, kKeyPressDepth, false);
    sdk::Services::haptics().continuous(0.05f, 0.1f, 5.0f);
}

void GameController::StopLoopTouchAnime(int lane) {
    stopLaneKeyFrames(lane);
    moveLaneKey(lane, 0, false);
    sdk::Services::haptics().stop();
}

}  // namespace game
