#include "game/core/UIUtils.h"

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CommonUtils.h"
#include "game/online/ImageDownloader.h"
#include "game/ui/AlphaLoading.h"

namespace game {
namespace {

// The engine's vector equality: squared distance below 1e-10.
bool nearlyEqual(engine::Vector2 a, engine::Vector2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

}  // namespace

void UIUtils::FitImageHeightToSprite(engine::Image* image) {
    if (!image || !image->sprite) return;
    engine::Vector2 size = image->sprite->size();
    // A sprite without width or height has no proportions to keep (0/0 would set a NaN height).
    if (!(size.x > 0) || !(size.y > 0)) return;
    auto* rect = image->GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->sizeDelta.y = rect->sizeDelta.x * size.y / size.x;
}

engine::GameObject* UIUtils::CreateUnder(const engine::GameObject& original, engine::GameObject* parent) {
    return CreateUnder(original, {0, 0, 0}, {1, 1, 1}, parent, true);
}

engine::GameObject* UIUtils::CreateUnder(const engine::GameObject& original, engine::Vector3 position, engine::Vector3 scale,
                                         engine::GameObject* parent, bool keepWorldPlacement) {
    engine::GameObject* copy = engine::GameObject::Instantiate(original, {0, 0, 0}, 0);
    return PlaceUnder(copy, position, scale, parent, keepWorldPlacement);
}

engine::GameObject* UIUtils::PlaceUnder(engine::GameObject* object, engine::Vector3 position, engine::Vector3 scale,
                                        engine::GameObject* parent, bool keepWorldPlacement) {
    if (!object) return nullptr;
    object->SetParent(parent, keepWorldPlacement);
    object->transform().setLocalScale(scale);
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
        if (nearlyEqual(rect->anchorMax, {1, 1}) && nearlyEqual(rect->anchorMin, {0, 0})) rect->sizeDelta = {0, 0};
    } else {
        object->transform().setLocalPosition(position);
    }
    return object;
}

engine::Routine UIUtils::LoadImageFromUrl(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                          std::function<void()> _completeCb, std::function<void()> _failCb,
                                          bool showLoading) {
    return LoadImageFromUrlRoutine(_rawImage, std::move(_imagePath), std::move(_completeCb), std::move(_failCb),
                                   showLoading);
}

engine::Routine UIUtils::LoadImageFromUrlRoutine(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                                 std::function<void()> _completeCb, std::function<void()> _failCb,
                                                 bool showLoading) {
    std::shared_ptr<engine::WebRequest> www = ImageDownloader::fetchPicture(_imagePath);
    if (showLoading) AlphaLoading::Instance()->StartLoading();
    co_await www;
    if (AlphaLoading* overlay = showLoading ? AlphaLoading::Current() : nullptr) overlay->EndLoading();

    std::shared_ptr<engine::Texture> texture = ImageDownloader::pictureOf(*www);
    engine::RawImage* rawImage = _rawImage.get();
    if (!texture || !rawImage || rawImage->isDestroyed()) {
        if (texture) engine::Log::Warning("LoadImageFromUrl: the raw image is gone; the picture is dropped");
        CommonUtils::SafeInvoke(_failCb);
        co_return;
    }
    const float width = float(texture->width()), height = float(texture->height());
    rawImage->texture = std::move(texture);
    auto* rect = rawImage->GetComponent<engine::RectTransform>();
    auto* element = rawImage->GetComponent<engine::LayoutElement>();
    if (rect && element) {
        element->preferredHeight = rect->sizeDelta.x / width * height;
    } else {
        engine::Log::Warning("LoadImageFromUrl: '" + rawImage->gameObject()->path() +
                             "' has no layout element to keep the picture's proportions");
    }
    CommonUtils::SafeInvoke(_completeCb);
}

}  // namespace game
