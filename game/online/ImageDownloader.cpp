/*
 * Fetches pictures and text over http or https and stores and reads files under the persistent
 * data folder. File names go through resolve, which joins them to that folder or refuses them, and
 * writes go through writeWhole. A download is checked and sent by start and finished by
 * DownloadRoutine, which validates the answer before anything reaches the disk. LoadImgFromURL
 * takes the other path, through fetchPicture and pictureOf, and hands over a texture without
 * storing a file. On both paths the callback runs only on success.
 */
#include "game/online/ImageDownloader.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/core/RoutineRunner.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Into a temporary file beside the target, then renamed over it: a reader never sees half a
// file, and a failed write leaves the older one.
bool writeWhole(const fs::path& path, const void* data, size_t size, std::string& error) {
    // Process id and counter keep temporary names apart, so two writes to one target do not share
    // a file: "a.png" is written as "a.png.4711-1.part" and the next time as "a.png.4711-2.part".
    static unsigned counter = 0;
    fs::path temp = path;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    // An empty payload is valid and yields an empty file. The flush is checked as well, because
    // buffered bytes may fail to reach the file only at that point.
    bool ok = (size == 0 || std::fwrite(data, 1, size, out) == size) && std::fflush(out) == 0;
    // fclose stands on the left of && so that the file is closed even when the write has already
    // failed.
    ok = std::fclose(out) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, path, ec);
    if (!ok || ec) {
        // The message has to be built before the removal below, which overwrites ec. ec is set
        // only when the rename failed; a failed write is reported without a system message.
        error = "cannot write " + path.string() + (ec ? ": " + ec.message() : std::string());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool knownType(const std::string& type) { return type == "image" || type == "json"; }

// A picture's address comes from a server's list; anything but the web (file://, ftp, data:,
// an address without a scheme) could read this machine's disk or reach places it should not.
bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

// Gives none for a refused name and logs the refusal here, so callers can simply return their own
// failure value.
std::optional<fs::path> ImageDownloader::resolve(std::string_view name) {
    // "/abc.json" and "abc.json" name the same file, as the doubled separator would.
    std::string_view relative = name;
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    auto path = engine::safepath::join(engine::Application::persistentDataPath(), relative);
    if (!path) engine::Log::Warning("ImageDownloader :: refused file name '" + std::string(name) + "'");
    return path;
}

bool ImageDownloader::isFileExist(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    // The error_code overload makes a failed lookup count as false instead of throwing; a
    // directory of that name is false too.
    return fs::is_regular_file(*path, ec);
}

// An empty result stands for a refused name, an unreadable file and an empty file alike.
std::string ImageDownloader::loadText(std::string_view name) {
    auto path = resolve(name);
    if (!path) return "";
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("ImageDownloader :: cannot read '" + path->string() + "': " + std::strerror(errno));
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        engine::Log::Warning("ImageDownloader :: read of '" + path->string() + "' failed");
        return "";
    }
    return std::move(text).str();
}

bool ImageDownloader::writeText(std::string_view name, std::string_view text) {
    auto path = resolve(name);
    if (!path) return false;
    std::string error;
    if (!writeWhole(*path, text.data(), text.size(), error)) {
        engine::Log::Error("ImageDownloader :: " + error);
        return false;
    }
    return true;
}

std::shared_ptr<engine::Texture> ImageDownloader::loadTexture(std::string_view name) {
    auto path = resolve(name);
    if (!path) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        engine::Log::Info("ImageDownloader :: cannot read '" + path->string() + "': " + std::strerror(errno));
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file counts as no picture and, unlike undecodable bytes, leaves no log line.
    if (bytes.empty()) return nullptr;
    auto image = engine::Texture::DecodeBytes(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, kMaxImageSide);
    if (!image.error.empty()) {
        engine::Log::Warning("ImageDownloader :: '" + path->string() + "' is not a picture: " + image.error);
        return nullptr;
    }
    return engine::Texture::FromImage(std::move(image));
}

std::shared_ptr<engine::Sprite> ImageDownloader::loadSprite(std::string_view name) {
    auto texture = loadTexture(name);
    if (!texture) return nullptr;
    // The sprite covers the whole texture with its pivot in the middle: a 200 by 100 picture gets
    // the rectangle (0, 0, 200, 100) and pivots at (100, 50).
    return engine::Sprite::Create(texture, engine::Rect(0, 0, float(texture->width()), float(texture->height())),
                                  {0.5f, 0.5f});
}

// The target is optional: with a null rawImage the result still tells whether the file could be
// loaded. After a failed load the target keeps the texture it had.
bool ImageDownloader::loadImage(engine::RawImage* rawImage, std::string_view path) {
    auto texture = loadTexture(path);
    if (!texture) return false;
    if (rawImage) rawImage->texture = std::move(texture);
    return true;
}

// Overwrites a file already stored under imagePath. A null result means nothing was sent, and
// callback will not run.
std::shared_ptr<engine::WebRequest> ImageDownloader::download(const std::string& url, const std::string& imagePath,
                                                              const std::string& type, std::function<void(bool)> callback) {
    return start(url, imagePath, type, std::move(callback), false);
}

// Keeps a file already stored under imagePath and has no callback; the returned request shows the
// end of the transfer, not of the write.
std::shared_ptr<engine::WebRequest> ImageDownloader::download(const std::string& url, const std::string& imagePath,
                                                              const std::string& type) {
    return start(url, imagePath, type, nullptr, true);
}

std::shared_ptr<engine::WebRequest> ImageDownloader::start(const std::string& url, const std::string& imagePath,
                                                           const std::string& type, std::function<void(bool)> callback,
                                                           bool onlyIfAbsent) {
    engine::Log::Info("Downloading...");
    // Made before the checks because the log lines need its redactedUrl. Nothing goes out until
    // send(), so a refused type, address or name costs no traffic.
    auto request = engine::WebRequest::Get(url);
    if (!onlyIfAbsent) engine::Log::Info("URL :: " + request->redactedUrl());
    if (!knownType(type)) {
        engine::Log::Error("ImageDownloader :: unknown download type '" + type + "'; nothing is fetched");
        return nullptr;
    }
    if (!isWebAddress(url)) {
        engine::Log::Error("ImageDownloader :: only http and https addresses are fetched, not '" + request->redactedUrl() +
                           "'; nothing is fetched");
        return nullptr;
    }
    auto path = resolve(imagePath);
    if (!path) {
        engine::Log::Error("ImageDownloader :: nothing is fetched for the refused name '" + imagePath + "'");
        return nullptr;
    }
    // The limits are set before send() so that they govern the whole transfer. The routine below
    // only waits for the request and never sends it.
    request->setWebOnly().setTimeout(kTimeoutSeconds).setMaxResponseBytes(kMaxDownloadBytes).send();
    RoutineRunner::StartRoutine(DownloadRoutine(request, std::move(*path), type, std::move(callback), onlyIfAbsent));
    return request;
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to start's arguments could dangle once it is suspended. Each early co_return skips
// the callback, so it is never called with false.
engine::Routine ImageDownloader::DownloadRoutine(std::shared_ptr<engine::WebRequest> request, fs::path path,
                                                 std::string type, std::function<void(bool)> callback,
                                                 bool onlyIfAbsent) {
    co_await request;
    if (request->error() != engine::WebError::None) {
        engine::Log::Error(request->errorText());
        co_return;
    }
    // A request can finish without an error and still not succeed, for example with a 404; the
    // response code is then what explains it. Without this check the body of an error page could
    // be stored as the file.
    if (!request->succeeded()) {
        engine::Log::Error("ImageDownloader :: " + request->redactedUrl() + " answered " +
                           std::to_string(request->responseCode()) + "; nothing is written");
        co_return;
    }
    if (onlyIfAbsent) {
        std::error_code ec;
        // Tested after the transfer, shortly before the write, so a file that another download
        // stored in the meantime is kept too.
        if (fs::exists(path, ec)) {
            engine::Log::Info("File exists :: " + path.string());
            co_return;
        }
    } else {
        engine::Log::Info("Download 100%, save image to disc ...");
    }

    std::string error;
    bool written = false;
    // A picture is decoded and encoded again, not stored as received. Bytes that do not decode
    // therefore never reach the disk, and the file holds PNG data whatever extension imagePath
    // has.
    if (type == "image") {
        auto image = engine::Texture::DecodeBytes(request->bytes(), kMaxImageSide);
        if (!image.error.empty()) {
            engine::Log::Error("ImageDownloader :: " + request->redactedUrl() + " is not a usable picture: " + image.error);
            co_return;
        }
        auto texture = engine::Texture::FromImage(std::move(image));
        // An empty vector stands both for a missing texture and for a failed encoding, so the one
        // check below covers the two.
        std::vector<uint8_t> png = texture ? texture->EncodePng() : std::vector<uint8_t>{};
        if (png.empty()) {
            engine::Log::Error("ImageDownloader :: the picture from " + request->redactedUrl() + " could not be encoded");
            co_return;
        }
        written = writeWhole(path, png.data(), png.size(), error);
    } else {
        // start lets only "image" and "json" through, so this is the json case. The text is stored
        // without being parsed; a reader must be ready for malformed content.
        written = writeWhole(path, request->text().data(), request->text().size(), error);
    }
    if (!written) {
        engine::Log::Error("ImageDownloader :: " + error);
        co_return;
    }
    // Runs after writeWhole has renamed the file into place, so the callback can open it at once.
    if (callback) callback(true);
    engine::Log::Info("Downloaded finish" + path.string());
}

// Hands back a request even for an address that is not http or https, where download returns null;
// the caller waits on it in either case and learns the outcome from pictureOf.
std::shared_ptr<engine::WebRequest> ImageDownloader::fetchPicture(const std::string& url) {
    auto request = engine::WebRequest::Get(url);
    if (!isWebAddress(url))
        engine::Log::Error("ImageDownloader :: only http and https addresses are fetched, not '" + request->redactedUrl() + "'");
    // Web-only: the request itself then fails, and its waiter sees why.
    request->setWebOnly().setTimeout(kTimeoutSeconds).setMaxResponseBytes(kMaxDownloadBytes).send();
    return request;
}

// Call it only once the request has finished: it reads the outcome and the body without waiting.
// Null stands for a failed request, an unwanted status and an undecodable picture alike.
std::shared_ptr<engine::Texture> ImageDownloader::pictureOf(const engine::WebRequest& request) {
    if (!request.succeeded()) {
        engine::Log::Error(request.error() != engine::WebError::None
                               ? request.errorText()
                               : request.redactedUrl() + " answered " + std::to_string(request.responseCode()));
        return nullptr;
    }
    auto image = engine::Texture::DecodeBytes(request.bytes(), kMaxImageSide);
    if (!image.error.empty()) {
        engine::Log::Error("ImageDownloader :: " + image.error);
        return nullptr;
    }
    return engine::Texture::FromImage(std::move(image));
}

// callback is not called on failure, so a caller that must react to one should use fetchPicture
// and pictureOf itself.
void ImageDownloader::LoadImgFromURL(const std::string& url,
                                     std::function<void(std::shared_ptr<engine::Texture>)> callback) {
    // The lambda captures nothing on purpose: parameters are moved into the coroutine's own frame,
    // whereas captures would live in the temporary lambda, which is gone at the end of this
    // statement while the routine is still waiting.
    RoutineRunner::StartRoutine([](std::shared_ptr<engine::WebRequest> request,
                                   std::function<void(std::shared_ptr<engine::Texture>)> callback) -> engine::Routine {
        co_await request;
        auto texture = pictureOf(*request);
        if (texture && callback) callback(std::move(texture));
    }(fetchPicture(url), std::move(callback)));
}

}  // namespace game
