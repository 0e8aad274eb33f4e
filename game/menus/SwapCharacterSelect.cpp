/*
 * Keeps a row's choice of side and sells the opponent side for a rewarded ad. Init resets the
 * choice for each song the row is bound to. SelectChar2 either switches sides or, while the side
 * is locked, asks for an ad; the reward unlocks the song and calls SelectChar2 again, which then
 * takes the unlocked path. The highlights and isSwapCharacter change together, so what is marked
 * is what the row will start.
 */
#include "game/menus/SwapCharacterSelect.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiActions.h"
#include "game/core/Song.h"
#include "game/core/UIUtils.h"
#include "game/ingame/InGameAds.h"
#include "game/ui/AlphaLoading.h"
#include "game/ui/ToastManager.h"
#include "sdk/Services.h"
#include "sdk/analytics/Analytics.h"

namespace game {
namespace {

void toast(const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message, false, nullptr);
}

}  // namespace

void SwapCharacterSelect::RegisterActions() {
    // Once per run: the registry keeps every entry it is given.
    static const bool registered = [] {
        engine::UiActions::Register<SwapCharacterSelect>("SelectChar1", &SwapCharacterSelect::SelectChar1);
        engine::UiActions::Register<SwapCharacterSelect>("SelectChar2", &SwapCharacterSelect::SelectChar2);
        return true;
    }();
    (void)registered;
}

void SwapCharacterSelect::show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// An empty path leaves the current sprite in place without a warning.
void SwapCharacterSelect::setIcon(const engine::Ref<engine::Image>& image, const std::string& path) {
    if (!image || path.empty()) return;
    // A path that does not load counts as no icon: the image keeps the sprite it has.
    if (auto sprite = engine::Resources::TryLoad<engine::Sprite>(path)) image->sprite = std::move(sprite);
    else engine::Log::Warning("SwapCharacterSelect: no icon at '" + path + "'");
}

// With a null song the icons stay as they are, side 1 is selected and the opponent shows as
// locked.
void SwapCharacterSelect::Init(std::shared_ptr<Song> song_) {
    song = std::move(song_);
    isSwapCharacter = false;
    if (song) {
        setIcon(myCharacterImage, song->myCharacterIcon);
        setIcon(opCharacterImage, song->opCharacterIcon);
    }
    // Done after both icons are set, because the height is fitted to the sprite the image holds by
    // then.
    UIUtils::FitImageHeightToSprite(myCharacterImage.get());
    UIUtils::FitImageHeightToSprite(opCharacterImage.get());
    SelectChar1();
    RefreshLock();
}

void SwapCharacterSelect::SelectChar1() {
    show(myCharacterSelected, true);
    show(opCharacterSelected, false);
    isSwapCharacter = false;
}

// While the side is locked, neither the flag nor the highlights change: the present choice stays
// in force until the reward arrives.
void SwapCharacterSelect::SelectChar2() {
    if (!song) return;
    if (song->IsCharacter2Unlocked()) {
        isSwapCharacter = true;
        show(myCharacterSelected, false);
        show(opCharacterSelected, true);
        return;
    }
    // An outcome for a row that is gone by then is dropped.
    engine::Ref<SwapCharacterSelect> self(this);
    // Holds the song the ad is asked for, since `song` may be replaced before the outcome comes.
    std::shared_ptr<Song> asked = song;
    InGameAds::Current()->ShowRewardedAd(
        [self, asked] {
            if (self) self->OnSwapAdRewarded(asked);
        },
        [self] {
            if (self) toast("No ads! Please try again later!");
        },
        [self] {
            if (self) toast("You skip ads! Finish ads to unlock character!");
        },
        true);
}

void SwapCharacterSelect::OnSwapAdRewarded(const std::shared_ptr<Song>& bought) {
    // Comes before the null check, so the loading cover is lifted even when there is no song to
    // unlock.
    if (AlphaLoading* loading = AlphaLoading::Current()) loading->EndLoading();
    if (!bought) return;
    bought->UnlockCharacter2();
    // Compares the Song objects themselves, not their ids. If the row has moved on, the unlock is
    // kept but its display and choice stay untouched.
    if (bought == song) {
        RefreshLock();
        // Relies on UnlockCharacter2 having run: with the side still locked, this call would ask
        // for a second ad.
        SelectChar2();
    }
    sdk::Services::analytics().designEvent("SwapCharacter:Unlock:" + bought->id);
}

void SwapCharacterSelect::RefreshLock() {
    // No song counts as locked.
    const bool unlocked = song && song->IsCharacter2Unlocked();
    show(opCharacterLock, !unlocked);
    if (opCharacterImage) opCharacterImage->color = unlocked ? engine::Color::white() : engine::Color::black();
}

}  // namespace game
