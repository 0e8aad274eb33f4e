#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Makes room at the bottom of the interface for the ads network's banner, which spans the
// screen's width: its own rectangle grows to the banner's height and every listed rectangle's
// bottom edge is raised to the banner's top. It follows bannerRatio once a frame while active;
// a hidden area catches up on its first frame after Show.
class BannerArea : public engine::Component {
public:
    // Banner height over banner width, both in pixels; 0 while no banner is shown. Only the ads
    // manager writes it, on the main thread; areas poll it once a frame.
    static inline float bannerRatio = 0;
    // The area created last.
    static inline engine::Ref<BannerArea> Instance;

    // The ratio last applied; -1 makes the first frame apply whatever bannerRatio holds.
    float appliedRatio = -1;
    std::vector<engine::Ref<engine::RectTransform>> pushedRects;

    static void Fields(engine::FieldList<BannerArea>& f) { f("pushedRects", &BannerArea::pushedRects); }

    void Show();
    void Hide();
    void ApplyBannerHeight(float ratio);

    void Awake() override;
    void Update() override;

private:
    bool warnedNoCanvas_ = false;
};

}  // namespace game
