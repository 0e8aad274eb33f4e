/*
 * Opens a sound file on the calling thread, then reads and decodes it on a worker thread that the
 * request owns. The worker fills clip_ or error_ and sets decoded_ last; isDone() checks that flag
 * before anything else touches the results. error() and clip() go through isDone(), so whichever
 * is asked first after the decode finishes the request and logs its error.
 */
#include "engine/audio/AudioClipRequest.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"

namespace engine {
namespace {

// Copied into each request when it is made, so a change affects later requests only.
bool g_waitForDecode = false;

// error() returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoError;

}  // namespace

void AudioClipRequest::SetWaitForDecode(bool wait) { g_waitForDecode = wait; }

AudioClipRequest::AudioClipRequest(Token, std::filesystem::path file) : file_(std::move(file)), waitForDecode_(g_waitForDecode) {}

std::shared_ptr<AudioClipRequest> AudioClipRequest::LoadFile(const std::filesystem::path& file) {
    auto request = std::make_shared<AudioClipRequest>(Token{}, file);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        request->failAtOnce("does not exist");
        return request;
    }
    if (std::filesystem::is_directory(file, ec)) {
        request->failAtOnce("is a folder, not a sound file");
        return request;
    }
    // Opened before the worker starts, so failedToOpen() is settled when this returns. The worker
    // then owns the handle and closes it.
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (!handle) {
        request->failAtOnce(std::string("cannot be opened: ") + std::strerror(errno));
        return request;
    }
    AudioClipRequest* self = request.get();
    // The request joins its worker when it goes, so the worker may use it without owning it.
    request->worker_ = std::thread([self, handle] { self->decode(handle); });
    return request;
}

std::shared_ptr<AudioClipRequest> AudioClipRequest::LoadStreamingAsset(std::string_view relativePath) {
    // Only one slash is dropped: "/MusicData/a.mp3" becomes "MusicData/a.mp3".
    if (!relativePath.empty() && relativePath.front() == '/') relativePath.remove_prefix(1);
    const auto& root = Application::streamingAssetsPath();
    auto file = safepath::join(root, relativePath);
    if (!file || root.empty()) {
        auto request = std::make_shared<AudioClipRequest>(Token{}, std::filesystem::path(relativePath));
        request->failAtOnce(root.empty() ? "has no streaming assets folder to be read from"
                                         : "is not a valid streaming asset path");
        return request;
    }
    return LoadFile(*file);
}

AudioClipRequest::~AudioClipRequest() {
    // The join must come before the members go, since the worker still uses them. Cancelling only
    // shortens the wait where the decoder checks the flag.
    cancel_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void AudioClipRequest::failAtOnce(std::string reason) {
    failedToOpen_ = true;
    error_ = "Audio clip '" + file_.string() + "' " + reason;
    decoded_.store(true, std::memory_order_release);
    // Makes isDone() return at its first test, so the error is not logged a second time.
    finished_ = true;
    Log::Error(error_);
}

void AudioClipRequest::decode(std::FILE* handle) {
    std::vector<uint8_t> bytes;
    std::string failure;
    if (std::fseek(handle, 0, SEEK_END) == 0) {
        long size = std::ftell(handle);
        if (size < 0) failure = "cannot be read";
        else if (uintmax_t(size) > AudioDecoder::kMaxFileBytes) failure = "is too large for a sound";
        else {
            std::rewind(handle);
            bytes.resize(size_t(size));
            // An empty file skips the read and goes to the decoder, which reports it as empty.
            if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), handle) != bytes.size()) failure = "could not be read to its end";
        }
    } else {
        failure = "cannot be read";
    }
    std::fclose(handle);

    if (failure.empty()) {
        DecodedAudio decoded = AudioDecoder::decode(bytes, file_.string(), &cancel_);
        // The decoder's error already starts with the quoted file name, unlike the read failures
        // below.
        if (decoded.ok()) clip_ = std::make_shared<AudioClip>(file_.stem().string(), std::move(decoded.pcm));
        else error_ = "Audio clip " + decoded.error;
    } else {
        error_ = "Audio clip '" + file_.string() + "' " + failure;
    }
    // Must stay last: the release store publishes clip_ and error_ to the thread that sees it.
    decoded_.store(true, std::memory_order_release);
}

bool AudioClipRequest::isDone() const {
    if (finished_) return true;
    // After the join decoded_ is set, so the test below passes; later calls find nothing to join.
    if (waitForDecode_ && worker_.joinable()) worker_.join();
    if (!decoded_.load(std::memory_order_acquire)) return false;
    finishOnMainThread();
    return true;
}

void AudioClipRequest::finishOnMainThread() const {
    finished_ = true;
    // Logged here rather than on the worker, so log lines come from the main thread in frame
    // order.
    if (!error_.empty()) Log::Error(error_);
}

const std::string& AudioClipRequest::error() const { return isDone() ? error_ : kNoError; }

std::shared_ptr<AudioClip> AudioClipRequest::clip() const { return isDone() ? clip_ : nullptr; }

}  // namespace engine
