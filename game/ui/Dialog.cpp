/*
 * Steps through a conversation by lineIndex: Load fills the lines and takes the first step, and
 * each tap calls Skip, which finishes a typing line, shows the next usable one or closes the box.
 * Typing and the voice loop are tweens reached again through the text label, so the label is what
 * ties starting, testing and stopping them together. Closing goes through Hide, which hands out
 * the callback.
 */
#include "game/ui/Dialog.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager2.h"
#include "game/core/MiscUtils.h"
#include "game/ui/ImageAnimate.h"

namespace game {
namespace {

// Byte length of the first UTF-8 character, read from its lead byte: 0x41 gives 1, 0xC3 gives 2,
// 0xE2 gives 3. A stray continuation byte counts as 1, and a cut-off character is capped at the
// string's end. The string must not be empty; ParseLine's length check sees to that.
size_t leadLength(std::string_view s) {
    auto lead = static_cast<unsigned char>(s.front());
    size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
    return n < s.size() ? n : s.size();
}

ImageAnimate* animationOf(engine::GameObject* portrait) {
    return portrait ? portrait->GetComponent<ImageAnimate>() : nullptr;
}

}  // namespace

// The result is never empty: an empty text gives one empty line, and a text ending in a line feed
// gives an empty last one.
std::vector<std::string> Dialog::SplitLines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t feed = text.find('\n', start);
        if (feed == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, feed - start));
        start = feed + 1;
    }
}

bool Dialog::ParseLine(std::string_view line, Line& out) {
    if (engine::text::utf16Length(line) < kShortestLine) return false;
    // The lead character is a marker of the texts, never shown; a letter is dropped whole.
    std::string_view rest = line.substr(leadLength(line));
    // Only the first colon splits: "-bf:a:b" gives the speaker "bf" and the speech "a:b".
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) {
        out.speaker.clear();
        out.speech.assign(rest);
    } else {
        out.speaker.assign(rest.substr(0, colon));
        out.speech.assign(rest.substr(colon + 1));
    }
    return true;
}

void Dialog::Load(std::string_view path, std::function<void()> callback) {
    std::string name = fileName.empty() ? std::string(path) : "maps/" + fileName;
    auto asset = engine::Resources::TryLoad<engine::TextAsset>(name);
    if (!asset) asset = defaultText;
    // A box loaded again (the lose animation after a revival) starts over from its first line.
    lineIndex = -1;
    // Otherwise Skip below could find the old line still typing and finish that instead of showing
    // the first new one.
    if (engine::Text* label = dialogText.get()) engine::Tweens::kill(label);
    if (!asset) {
        engine::Log::Error("Error load text assets " + std::string(path));
        // The tutorial waits for this callback to resume play.
        onClose = std::move(callback);
        Hide();
        return;
    }
    lines = SplitLines(asset->text);
    if (randomLine && !lines.empty()) {
        // Copied out first, because assign replaces the vector the line lives in.
        std::string picked = lines[size_t(engine::Random::Range(0, int(lines.size())))];
        lines.assign(1, std::move(picked));
    }
    // Set before Skip, which may close the box within the call and must then find this callback.
    onClose = std::move(callback);
    const int hidesBefore = hides_;
    Skip();
    // A text without a usable line has closed the box already; it stays closed rather than
    // show stale text while the game waits for it.
    if (hides_ == hidesBefore) gameObject()->SetActive(true);
}

bool Dialog::isTyping() const {
    engine::Text* label = dialogText.get();
    return label && engine::Tweens::isTweening(label);
}

void Dialog::Skip() {
    for (;;) {
        // The cast keeps an empty list from wrapping: size 0 gives -1, which lineIndex -1 meets.
        // The test comes before isTyping, so a tap during the last line closes the box.
        if (lineIndex >= int(lines.size()) - 1) {
            Hide();
            return;
        }
        if (isTyping()) {
            // The endless voice loop goes first so finishing it cannot sound one more blip.
            engine::Tweens::kill(engine::TweenId(dialogText.get()), false);
            engine::Tweens::kill(dialogText.get(), true);
            return;
        }
        ++lineIndex;
        Line line;
        // An unusable line is passed over in the same step; if it was the last, the next turn
        // closes the box.
        if (!ParseLine(lines[size_t(lineIndex)], line)) continue;
        showLine(line);
        return;
    }
}

void Dialog::showLine(const Line& line) {
    const bool isPlayer = line.speaker == kPlayerSpeaker;
    if (!multiCharacter) {
        if (engine::GameObject* o = opponent.get()) o->SetActive(!isPlayer);
        if (engine::GameObject* p = player.get()) p->SetActive(isPlayer);
    } else {
        // Without a match no portrait shows and none animates.
        engine::GameObject* speaking = nullptr;
        for (auto& ref : characters) {
            engine::GameObject* character = ref.get();
            if (!character) continue;
            // Only the object's name is lowered, so the text must write its speakers in lower case
            // to match.
            const bool match = MiscUtils::ToLower(character->name()) == line.speaker;
            character->SetActive(match);
            if (match) speaking = character;
        }
        // LineState::OnComplete stops the animation through player, so it has to name the current
        // speaker.
        player = speaking;
    }

    engine::Text* label = dialogText.get();
    // The typing's completion callback keeps this state alive; the voice loop holds it weakly and
    // falls silent once it is gone.
    auto state = std::make_shared<LineState>();
    engine::Ref<Dialog> self(this);
    if (label) {
        label->text.clear();
        // A speech of 40 units types for 40 * 0.05 = 2 seconds.
        engine::Tweens::text(*label, line.speech, float(engine::text::utf16Length(line.speech)) * kSecondsPerUnit)
            .onComplete([state, self] {
                if (Dialog* box = self.get()) state->OnComplete(*box);
            });
    }

    std::shared_ptr<engine::AudioClip> clip = isPlayer ? playerVoice : opponentVoice;
    if (!clip) clip = engine::Resources::Load<engine::AudioClip>(kDefaultVoice);
    state->audioClip = clip;
    // A clip without length would make an endless loop of empty intervals.
    if (label && clip && clip->length() > 0) {
        state->voiceTween = engine::Tweens::sequence();
        state->voiceTween.appendInterval(clip->length())
            .appendCallback([weak = std::weak_ptr<LineState>(state)] {
                if (auto s = weak.lock()) s->Blip();
            })
            .setLoops(engine::Tween::kInfiniteLoops)
            .setId(engine::TweenId(label));
    }

    playPortrait(multiCharacter || isPlayer ? player.get() : opponent.get());
}

void Dialog::playPortrait(engine::GameObject* portrait) const {
    if (ImageAnimate* animation = animationOf(portrait)) animation->Play();
}

void Dialog::LineState::OnComplete(Dialog& box) {
    // The loop has no end of its own, so the end of the typing must stop it.
    voiceTween.kill();
    if (ImageAnimate* a = animationOf(box.player.get())) a->Stop();
    if (ImageAnimate* a = animationOf(box.opponent.get())) a->Stop();
}

void Dialog::LineState::Blip() const { AudioManager2::Instance()->PlaySFX(audioClip, ""); }

void Dialog::Hide() {
    ++hides_;
    // Deactivation can enter Hide again through OnDisable; whichever call reaches onClose first
    // empties it, and the other finds nothing to run.
    if (engine::GameObject* box = gameObject(); box && box->activeSelf() && !box->isDestroying()) box->SetActive(false);
    if (engine::Text* label = dialogText.get()) engine::Tweens::kill(label, false);
    if (onClose) {
        // Moved out and cleared before the call, so a callback that loads this box again keeps its
        // new onClose.
        auto callback = std::move(onClose);
        onClose = nullptr;
        callback();
    }
}

void Dialog::OnDisable() { Hide(); }
void Dialog::OnDestroy() { Hide(); }

void Dialog::onPointerDown(const engine::PointerEvent&) {
    // The two handlers test skipOnPress in opposite ways, so one tap never steps twice.
    if (!skipOnPress) return;
    Skip();
    AudioManager2::Instance()->PlaySFX(kTapSound, "", -1);
}

void Dialog::onPointerClick(const engine::PointerEvent&) {
    if (skipOnPress) return;
    Skip();
    AudioManager2::Instance()->PlaySFX(kTapSound, "", -1);
}

}  // namespace game
