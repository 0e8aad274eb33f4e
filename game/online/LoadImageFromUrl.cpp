/*
 * Fetches a picture over the network and shows it in a raw image, as a routine that its caller
 * starts. The public call passes its arguments to the private routine, which gets a request from
 * fetchPicture, waits for it and has pictureOf turn the answer into a texture. The target is
 * looked at only after the wait, since it can be destroyed meanwhile. A run that gets to its end
 * goes to one of the two callbacks, after the overlay was ended.
 */
#include "game/online/ImageDownloader.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CommonUtils.h"
#include "game/ui/AlphaLoading.h"

namespace game {

engine::Routine ImageDownloader::LoadImageFromUrl(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                          std::function<void()> _completeCb, std::function<void()> _failCb,
                                          bool showLoading) {
    return LoadImageFromUrlRoutine(_rawImage, std::move(_imagePath), std::move(_completeCb), std::move(_failCb),
                                   showLoading);
}

engine::Routine ImageDownloader::LoadImageFromUrlRoutine(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                                 std::function<void()> _completeCb, std::function<void()> _failCb,
                                                 bool showLoading) {
    std::shared_ptr<engine::WebRequest> www = ImageDownloader::fetchPicture(_imagePath);
    if (showLoading) AlphaLoading::Instance()->StartLoading();
    co_await www;
    // The overlay is looked up anew after the wait, not kept from before it, and skipped when
    // there is none.
    if (AlphaLoading* overlay = showLoading ? AlphaLoading::Current() : nullptr) overlay->EndLoading();

    std::shared_ptr<engine::Texture> texture = ImageDownloader::pictureOf(*www);
    engine::RawImage* rawImage = _rawImage.get();
    // A missing picture and a missing target share the failure path; only the second is warned
    // about here, since pictureOf has already logged the first.
    if (!texture || !rawImage || rawImage->isDestroyed()) {
        if (texture) engine::Log::Warning("LoadImageFromUrl: the raw image is gone; the picture is dropped");
        CommonUtils::SafeInvoke(_failCb);
        co_return;
    }
    // The size is read before the next line moves the texture away and leaves this pointer empty.
    const float width = float(texture->width()), height = float(texture->height());
    rawImage->texture = std::move(texture);
    auto* rect = rawImage->GetComponent<engine::RectTransform>();
    auto* element = rawImage->GetComponent<engine::LayoutElement>();
    if (rect && element) {
        // Width over picture width, times picture height: an 800 by 400 picture in a rectangle 600
        // wide gets 600 / 800 * 400 = 300.
        element->preferredHeight = rect->sizeDelta.x / width * height;
    } else {
        engine::Log::Warning("LoadImageFromUrl: '" + rawImage->gameObject()->path() +
                             "' has no layout element to keep the picture's proportions");
    }
    CommonUtils::SafeInvoke(_completeCb);
}

}  // namespace game
