#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RawImage.h"

namespace engine {
class RawImage;
class Sprite;
class Texture;
class WebRequest;
}  // namespace engine

namespace game {

// The small file cache in the app's data folder. Files are named relative to that folder; a
// leading '/' is allowed (the chart copy is asked for as "/" + name + ".json"). A name that
// could reach outside the folder ("..", a backslash, control characters) names no file.
//
// Downloads run as routines on the routine runner and survive scene changes. A download that
// fails in any way (no answer, a status outside 2xx, a picture that does not decode or is too
// large, an unknown type, a refused name, a failed write) logs an error, leaves any older file
// as it was and calls nothing back; a file is only ever replaced whole.
class ImageDownloader : public engine::Component {
public:
    static constexpr int kMaxImageSide = 4096;
    static constexpr double kTimeoutSeconds = 30;
    static constexpr size_t kMaxDownloadBytes = 32u * 1024u * 1024u;

    // type "image": a PNG or JPEG, stored as PNG under the name; "json": the bytes as they came.
    // Always writes; callback(true) once the file is in place. Returns the request (none when
    // the name or the type was refused before sending).
    static std::shared_ptr<engine::WebRequest> download(const std::string& url, const std::string& imagePath,
                                                        const std::string& type, std::function<void(bool)> callback);
    // The same, writing only when no file of that name exists yet.
    static std::shared_ptr<engine::WebRequest> download(const std::string& url, const std::string& imagePath,
                                                        const std::string& type);
    // The cached picture as a sprite of the whole image, pivot at its centre; none when the file
    // is missing (logged), empty or not a picture (logged).
    static std::shared_ptr<engine::Sprite> loadSprite(std::string_view name);
    // The cached picture as the raw image's texture; false when the file is missing (logged),
    // empty or not a picture (logged), and the raw image keeps what it showed.
    static bool loadImage(engine::RawImage* rawImage, std::string_view path);
    // Replaces the whole file with the text; false (logged) when it cannot.
    static bool writeText(std::string_view name, std::string_view text);
    // Downloads a picture and hands its texture over without caching it.
    static void LoadImgFromURL(const std::string& url, std::function<void(std::shared_ptr<engine::Texture>)> callback);

    // A sent GET of a picture with the download limits, and what it brought: the decoded
    // texture, or none after logging why (no answer, a status outside 2xx, not a picture or
    // too large).
    static std::shared_ptr<engine::WebRequest> fetchPicture(const std::string& url);
    static std::shared_ptr<engine::Texture> pictureOf(const engine::WebRequest& request);

    // Whether a file of that name exists in the data folder.
    static bool isFileExist(std::string_view name);
    // The whole text of the file; "" after logging the reason when it cannot be read.
    static std::string loadText(std::string_view name);

    // The full path of a cache name, or none (logged) for a name that could leave the folder.
    static std::optional<std::filesystem::path> resolve(std::string_view name);

    // A routine, not yet started (the caller runs it on a component of its own), that downloads
    // a picture into the raw image, behind the loading overlay when showLoading, and gives the
    // raw image's layout element the height that keeps the picture's proportions at the
    // rectangle's width. Then _completeCb; when the picture could not be had (or the raw image
    // is gone), _failCb, after the overlay has ended.
    static engine::Routine LoadImageFromUrl(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                            std::function<void()> _completeCb, std::function<void()> _failCb,
                                            bool showLoading);

private:
    static engine::Routine LoadImageFromUrlRoutine(engine::Ref<engine::RawImage> _rawImage, std::string _imagePath,
                                                   std::function<void()> _completeCb, std::function<void()> _failCb,
                                                   bool showLoading);
    static std::shared_ptr<engine::Texture> loadTexture(std::string_view name);
    static std::shared_ptr<engine::WebRequest> start(const std::string& url, const std::string& imagePath,
                                                     const std::string& type, std::function<void(bool)> callback,
                                                     bool onlyIfAbsent);
    static engine::Routine DownloadRoutine(std::shared_ptr<engine::WebRequest> request, std::filesystem::path path,
                                           std::string type, std::function<void(bool)> callback, bool onlyIfAbsent);
};

}  // namespace game
