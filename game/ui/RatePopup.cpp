/*
 * Runs a two-step question over one text and two buttons. Start and RandomShow set the like
 * question; its yes leads through ShowLike to the rating request, and its no just hides the popup.
 * Each step goes through askQuestion, which rewrites the texts and swaps the click handlers, so
 * the current step is held in those handlers and not in a field. The stored "Rated" value keeps
 * RandomShow from asking again.
 */
#include "game/ui/RatePopup.h"

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/GameConstants.h"

namespace game {

void RatePopup::Start() {
    init();
    ShowLikeQuestion();
}

// Labels one button and makes `action` its answer. `listener` is the id of this popup's handler on
// that button, -1 before the first one, and is replaced on each call so that one click never runs
// the answers of two steps.
void RatePopup::setAnswer(engine::Button* button, const char* name, int& listener, const char* label,
                          void (RatePopup::*action)()) {
    if (!button) return warnMissing(name);
    if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) text->text = label;
    else warnMissing((std::string(name) + " label").c_str());
    // Only this popup's own handler goes: a button sound on the same button keeps sounding.
    if (listener >= 0) button->onClick.RemoveListener(listener);
    // The handler holds a Ref and looks the popup up at click time, so a click that finds it gone
    // does nothing.
    engine::Ref<RatePopup> self(this);
    listener = button->onClick.AddListener(
        [self, action] {
            if (RatePopup* popup = self.get()) (popup->*action)();
        },
        this);
}

void RatePopup::askQuestion(const std::string& question, const char* yesLabel, const char* noLabel,
                            void (RatePopup::*onYes)(), void (RatePopup::*onNo)()) {
    setAnswer(yesButton.get(), "yesButton", yesListener_, yesLabel, onYes);
    setAnswer(noButton.get(), "noButton", noListener_, noLabel, onNo);
    if (engine::Text* text = questionText.get()) text->text = question;
    else warnMissing("questionText");
}

void RatePopup::ShowLikeQuestion() {
    askQuestion(likeQuestion, "Có chứ <3", "Ghét vãi", &RatePopup::ShowLike, &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
    askQuestion(rateRequest, "Ngay và luôn", "Biến !!!", &RatePopup::RateNow, &RatePopup::RemindLater);
    StartRoutine(ReShowRoutine());
}

void RatePopup::showUnlike() {
    askQuestion(unlikeReply, "Ok, sure", "No, thanks", &RatePopup::RateNow, &RatePopup::RemindLater);
    StartRoutine(ReShowRoutine());
}

// Nothing is stored here, so RandomShow may ask again later.
void RatePopup::NotRate() { hidePopup(); }

void RatePopup::RateNow() {
    hidePopup();
    // The player chose to rate: the question never comes again, whether or not the page opened.
    if (!engine::Platform::openUrl(GameConstants::StoreUrl))
        engine::Log::Warning("RatePopup: the store page did not open: " + GameConstants::StoreUrl);
    engine::StoredSettings::SetInt(kRatedKey, 1);
    engine::StoredSettings::Save();
}

void RatePopup::RemindLater() {
    hidePopup();
    // Only an Android build in a scene of that name quits here; on this platform it only hides.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // The string_view makes == compare characters; two plain char pointers would compare
    // addresses.
    if (std::string_view(engine::Application::platformName()) == "Android" && scene && scene->name() == "main")
        engine::Application::Quit();
}

void RatePopup::RandomShow() {
    const bool rated = engine::StoredSettings::GetInt(kRatedKey, 0) == 1;
    engine::Log::Info(std::string(" Is rate ") + (rated ? "True" : "False"));
    // With odds of 3 the draw is 0, 1 or 2 and only 0 goes on, about one call in three. A rated
    // player returns before the draw.
    if (rated || engine::Random::Range(0, showOdds) != 0) return;
    // An earlier run may have left the rating request on the buttons, so the first question is set
    // again before showing.
    ShowLikeQuestion();
    showPopup();
}

}  // namespace game
