#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetField.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace game {

// The dialogue box: plays a short conversation from a text resource one speech at a time.
// Each line of the text is a lead character, the speaker up to the first colon, then the
// speech; "bf" is the player. A speech types at 20 UTF-16 units a second with a voice blip
// each clip length while the speaker's portrait animates. A tap finishes the typing, takes the
// next line, or closes the box. Closing deactivates the box and runs the callback given to
// Load exactly once, whichever way it closes (tap, failed load, deactivation, destruction).
class Dialog : public engine::Component, public engine::PointerHandler {
public:
    static constexpr float kSecondsPerUnit = 0.05f;
    static constexpr size_t kShortestLine = 4;  // UTF-16 units, the lead character included
    static constexpr const char* kPlayerSpeaker = "bf";
    static constexpr const char* kDefaultVoice = "Audio/pixelText";
    static constexpr const char* kTapSound = "clickText";

    engine::Ref<engine::GameObject> opponent;
    engine::Ref<engine::GameObject> player;  // in multi-character mode: the current speaker
    bool multiCharacter = false;
    std::vector<engine::Ref<engine::GameObject>> characters;
    engine::Ref<engine::Text> dialogText;  // also the key of the typing and the voice loop
    std::string fileName;                  // not empty: Load reads "maps/" + fileName
    std::shared_ptr<engine::TextAsset> defaultText;
    bool randomLine = false;
    // The box steps on as the finger lands rather than when it lifts: a hint closed by a press
    // leaves that finger free to hold what it lies on.
    bool skipOnPress = false;
    std::shared_ptr<engine::AudioClip> opponentVoice;
    std::shared_ptr<engine::AudioClip> playerVoice;
    std::vector<std::string> lines;
    int lineIndex = -1;
    std::function<void()> onClose;

    static void Fields(engine::FieldList<Dialog>& f) {
        f("opponent", &Dialog::opponent)("player", &Dialog::player)("multiCharacter", &Dialog::multiCharacter)(
            "characters", &Dialog::characters)("dialogText", &Dialog::dialogText)("fileName", &Dialog::fileName)(
            "defaultText", &Dialog::defaultText)("randomLine", &Dialog::randomLine)("skipOnPress", &Dialog::skipOnPress)(
            "opponentVoice", &Dialog::opponentVoice)("playerVoice", &Dialog::playerVoice);
    }

    // One shown line's voice loop and clip, so a line's steps never touch the next line's.
    struct LineState {
        engine::SequenceHandle voiceTween;
        std::shared_ptr<engine::AudioClip> audioClip;
        void OnComplete(Dialog& box);
        void Blip() const;
    };

    // A parsed line: what Skip shows.
    struct Line {
        std::string speaker;
        std::string speech;
    };
    // Splits a text at line feeds, nothing trimmed.
    static std::vector<std::string> SplitLines(std::string_view text);
    // None for a line shorter than kShortestLine; a line without a colon has the speaker "".
    static bool ParseLine(std::string_view line, Line& out);

    // Reads the text (path, or "maps/" + fileName), shows the first speech and activates the
    // box; onClose runs once when the box closes.
    void Load(std::string_view path, std::function<void()> onClose);
    void Skip();
    void Hide();

    void OnDisable() override;
    void OnDestroy() override;

    // The tap: a press that began on the box and lifted over it, or the press itself with
    // skipOnPress.
    bool handlesPress() const override { return true; }
    void onPointerDown(const engine::PointerEvent& e) override;
    void onPointerClick(const engine::PointerEvent& e) override;

    bool isTyping() const;

private:
    void showLine(const Line& line);
    void playPortrait(engine::GameObject* portrait) const;

    int hides_ = 0;  // how many times the box closed, so Load can tell the line step closed it
};

}  // namespace game
