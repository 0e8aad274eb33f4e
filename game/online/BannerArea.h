#pragma once

#include "engine/scene/Component.h"

namespace game {

// Makes room at the bottom of the interface for the ads network's banner.
class BannerArea : public engine::Component {
public:
    // Banner height over banner width, both in pixels; 0 while no banner is shown. Only the ads
    // manager writes it, on the main thread; areas poll it once a frame.
    static inline float bannerRatio = 0;
};

}  // namespace game
