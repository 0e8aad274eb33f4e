/*
 * Fixes a banner's format, requested size and position at construction; loading is left to AdUnit.
 */
#include "sdk/ads/BannerView.h"

namespace sdk::ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position, std::weak_ptr<PrimaryAdNetwork> network)
    : AdUnit(AdFormat::Banner, std::move(unitId), std::move(network)), size_(size), position_(position) {}

}  // namespace sdk::ads
