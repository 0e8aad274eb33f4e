#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/online/BannerAds.h"

namespace game {

// The result panel of a song played to its end: the four-line summary and the
// cross-promotion banner keyed to the singer of the week's first song. Both are written once,
// the first time the panel shows; every song loads the scene anew.
class TavroGameResult : public engine::Component {
public:
    engine::Ref<engine::Text> resultText;
    engine::Ref<BannerAds> resultBanner;  // inactive in the scene until its key is set

    static void Fields(engine::FieldList<TavroGameResult>& f) {
        f("resultText", &TavroGameResult::resultText)("resultBanner", &TavroGameResult::resultBanner);
    }

    // The standing line: how many players in a hundred did better, from 1 to 99.
    static int TopPercent(float accuracy, float perfect);

    void UpdateInfo();

    void Start() override;
};

}  // namespace game
