/*
 * Draws house ads from two JSON documents, one for the full-screen overlay and one for the banner
 * strip. Each tree is built on its first show, kept in a Ref and from then on switched on and off
 * with SetActive. Showing an ad fills the overlay's texts, updates touch only the countdown and
 * the hint, and a press of the close button goes to the HouseAdDisplay, which is held weakly.
 * Children are looked up by path, so the names in the documents and the paths in the code must
 * change together.
 */
#include "sdk/ads/UiAdPresenter.h"

#include <cmath>

#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseAdDisplay.h"

namespace sdk::ads {
namespace {

// The overlay in the reference resolution of the game's screens (1080 x 1920, fitted to the
// width): a dark backdrop that takes every touch, a card with the texts, and the close button
// in the upper right corner.
const char* kOverlay = R"({"objects": [{"name": "HouseAdOverlay", "components": [
  {"type": "Canvas", "sortingOrder": 32000},
  {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
 "children": [
  {"name": "Backdrop", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#0B0A1AF0"}]},
  {"name": "Card", "components": [
    {"type": "RectTransform", "sizeDelta": [900, 1000]},
    {"type": "Image", "color": "#2A2560"}],
   "children": [
    {"name": "Network", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -50], "sizeDelta": [-80, 60]},
      {"type": "Text", "fontSize": 40, "color": "#A9B4FF", "alignment": "MiddleCenter", "raycastTarget": false}]},
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -140], "sizeDelta": [-80, 100]},
      {"type": "Text", "fontSize": 72, "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": false}]},
    {"name": "Countdown", "components": [
      {"type": "RectTransform", "sizeDelta": [600, 320]},
      {"type": "Text", "fontSize": 260, "color": "#FFD54A", "alignment": "MiddleCenter", "raycastTarget": false}]},
    {"name": "Hint", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 60], "sizeDelta": [-100, 160]},
      {"type": "Text", "fontSize": 40, "color": "#E6E6F0", "alignment": "MiddleCenter", "raycastTarget": false}]}]},
  {"name": "Close", "components": [
    {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-40, -60], "sizeDelta": [240, 110]},
    {"type": "Image", "color": "#FFFFFF40"},
    {"type": "Button"}],
   "children": [{"name": "Label", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Text", "text": "Close", "fontSize": 48, "color": "#FFFFFF", "alignment": "MiddleCenter", "raycastTarget": false}]}]}]}]})";

// The banner in screen pixels, anchored at the bottom across the whole width.
const char* kBanner = R"({"objects": [{"name": "HouseAdBanner", "components": [
  {"type": "Canvas", "sortingOrder": 31999},
  {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 1}],
 "children": [{"name": "Strip", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 100]},
    {"type": "Image", "color": "#3B3486"}],
   "children": [{"name": "Promotion", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Image", "preserveAspect": true, "color": "#FFFFFF", "raycastTarget": false}]}]}]}]})";

// The house banner shows the game's own promotion, as a network's house banner would; it is a
// built-in picture, so a build without the game's content shows the bare strip.
constexpr const char* kHousePromotion = "ui/house-banner";

// Builds the tree of a document in the active scene and marks it to survive scene changes. Only
// the first root object is used, so a document needs a single root. The result is null without a
// world or active scene, or when reading yields no objects; callers then skip the show.
engine::GameObject* instantiate(const char* document, const char* what) {
    auto* world = engine::World::current();
    auto* scene = world ? world->activeScene() : nullptr;
    if (!scene) {
        engine::Log::Warning(std::string("Ads: no scene to draw the ") + what + " in");
        return nullptr;
    }
    auto objects = engine::ObjectDocument::read(document, std::string("house ") + what);
    if (objects.empty()) return nullptr;
    auto* root = scene->adopt(std::move(objects.front()));
    engine::GameObject::DontDestroyOnLoad(root);
    return root;
}

// Gives null for a null root, an unknown path or an object without a Text. setText then does
// nothing, so a child renamed in the JSON leaves its text unset without any message.
engine::Text* textAt(engine::GameObject* root, std::string_view path) {
    auto* object = root ? root->Find(path) : nullptr;
    return object ? object->GetComponent<engine::Text>() : nullptr;
}

void setText(engine::GameObject* root, std::string_view path, const std::string& text) {
    if (auto* t = textAt(root, path)) t->text = text;
}

}  // namespace

UiAdPresenter::UiAdPresenter(std::weak_ptr<HouseAdDisplay> display) : display_(std::move(display)) {}

UiAdPresenter::~UiAdPresenter() {
    // The roots outlive scene changes, so they are removed here. A Ref may be empty because that
    // kind of ad was never shown, hence the tests.
    if (auto* o = overlay_.get()) engine::GameObject::Destroy(o);
    if (auto* b = banner_.get()) engine::GameObject::Destroy(b);
}

engine::GameObject* UiAdPresenter::makeOverlay() {
    // Returning the existing overlay also keeps the close listener single; adding it on every show
    // would report one press several times.
    if (auto* o = overlay_.get()) return o;
    auto* root = instantiate(kOverlay, "ad overlay");
    if (!root) return nullptr;
    overlay_ = root;
    if (auto* close = root->Find("Close")) {
        if (auto* button = close->GetComponent<engine::Button>()) {
            // The button's closure holds its own weak pointer instead of this, so it depends on
            // neither the presenter nor the display staying alive. Once the display is gone, a
            // press does nothing.
            std::weak_ptr<HouseAdDisplay> display = display_;
            button->onClick.AddListener([display] {
                if (auto d = display.lock()) d->pressClose();
            });
        }
    }
    return root;
}

engine::GameObject* UiAdPresenter::makeBanner() {
    if (auto* b = banner_.get()) return b;
    auto* root = instantiate(kBanner, "banner");
    // After a failure banner_ stays empty, so the next showBanner tries to build the strip again.
    if (root) banner_ = root;
    return root;
}

void UiAdPresenter::fill(const FullScreenAdView& view) {
    auto* root = overlay_.get();
    if (!root) return;
    // Rounding up keeps the number above 0 while time remains: 4.2 seconds show as 5, 0.3 as 1,
    // and 0 appears only when nothing is left.
    int seconds = int(std::ceil(view.secondsLeft));
    if (seconds == lastSecondShown_) return;  // a text changes only when its number does
    lastSecondShown_ = seconds;
    setText(root, "Card/Countdown", std::to_string(seconds));
    std::string hint = view.rewarded ? "Watch to the end for your reward.\nClosing now skips it."
                                     : "The ad closes by itself when the count reaches 0.";
    setText(root, "Card/Hint", hint);
}

void UiAdPresenter::showFullScreen(const FullScreenAdView& view) {
    auto* root = makeOverlay();
    if (!root) return;
    setText(root, "Card/Network", "House ad from " + view.networkLabel);
    setText(root, "Card/Title", view.title);
    // No count of remaining seconds equals -1, so the fill below always writes. Otherwise a
    // rewarded ad closed at 5, followed by an interstitial starting at 5, would leave the reward
    // hint on screen.
    lastSecondShown_ = -1;
    fill(view);
    // Switched on after the texts are set, so a reused overlay does not come up with the previous
    // ad's words.
    root->SetActive(true);
}

// Neither builds nor activates the overlay: before the first show it does nothing, and after
// hideFullScreen it only changes texts that are out of sight.
void UiAdPresenter::updateFullScreen(const FullScreenAdView& view) { fill(view); }

void UiAdPresenter::hideFullScreen() {
    if (auto* o = overlay_.get()) o->SetActive(false);
}

void UiAdPresenter::showBanner(const BannerStripView& view) {
    auto* root = makeBanner();
    if (!root) return;
    if (auto* strip = root->Find("Strip")) {
        if (auto* rect = strip->GetComponent<engine::RectTransform>()) {
            // The banner's canvas has a constant scale of 1, so a height of 50 pixels becomes a
            // strip 50 units high, replacing the 100 in the document.
            rect->sizeDelta.y = float(view.size.height);
            bool top = view.position == AdPosition::Top;
            // One value serves both anchors and the pivot: 1 puts the strip's top edge at the top
            // of the screen, 0 its bottom edge at the bottom. It is set on every show because the
            // reused strip may have been at the other end.
            rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = top ? 1.0f : 0.0f;
        }
    }
    if (auto* promotion = root->Find("Strip/Promotion")) {
        // The picture is looked up only while the image has none, so a load that found nothing is
        // tried again at the next show.
        if (auto* image = promotion->GetComponent<engine::Image>(); image && !image->sprite)
            image->sprite = engine::Resources::TryLoad<engine::Sprite>(kHousePromotion);
    }
    root->SetActive(true);
}

void UiAdPresenter::hideBanner() {
    if (auto* b = banner_.get()) b->SetActive(false);
}

}  // namespace sdk::ads
