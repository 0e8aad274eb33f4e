#pragma once
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

namespace game {

// Asks in two steps whether the player likes the game and whether they will review it on
// the store. Once they chose to review ("Rated" 1, stored only when the store page opened),
// RandomShow never shows it again. Each question step swaps only the popup's own click
// handlers, so other sounds or actions on the buttons stay.
class RatePopup : public Popup {
public:
    static inline const std::string likeQuestion = "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?";
    static inline const std::string rateRequest = "Hãy bình luận trên trang ứng dụng giúp mình nhé?";
    static inline const std::string unlikeReply = "Méo thích thì thôi :))";
    static constexpr int showOdds = 3;
    static constexpr const char* kRatedKey = "Rated";

    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;

    static void Fields(engine::FieldList<RatePopup>& f) {
        popupFields(f);
        f("questionText", &RatePopup::questionText)("yesButton", &RatePopup::yesButton)("noButton", &RatePopup::noButton);
    }

    // Its own first frame: the first question, without moving, showing or filling popupObject.
    void Start() override;

    void ShowLikeQuestion();
    void ShowLike();
    void showUnlike();
    void NotRate();
    void RateNow();
    void RemindLater();
    void RandomShow();

private:
    void askQuestion(const std::string& question, const char* yesLabel, const char* noLabel,
                     void (RatePopup::*onYes)(), void (RatePopup::*onNo)());
    void setAnswer(engine::Button* button, const char* name, int& listener, const char* label, void (RatePopup::*action)());

    int yesListener_ = -1;
    int noListener_ = -1;
};

}  // namespace game
