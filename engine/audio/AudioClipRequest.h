#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class AudioClip;

// A sound file being decoded off the main thread: a song track read by address. Waited for
// from a routine (`co_await request;`). A file that does not exist or cannot be opened fails
// at once (failedToOpen is true straight after the request is made); one that cannot be
// decoded fails when done. Either way the reason is logged with the file and clip() is none.
class AudioClipRequest {
public:
    // A file on disk, such as a track downloaded into the data folder.
    static std::shared_ptr<AudioClipRequest> LoadFile(const std::filesystem::path& file);
    // A built-in track under Application::streamingAssetsPath(): "MusicData/abc_Inst.mp3" (a
    // leading '/' is allowed). Paths that would leave the folder are refused at once.
    static std::shared_ptr<AudioClipRequest> LoadStreamingAsset(std::string_view relativePath);
    // When on (headless runs), a request still decodes on its own thread but the first
    // isDone() waits for it, so a request is done at the first frame that asks, every run.
    static void SetWaitForDecode(bool wait);

    ~AudioClipRequest();
    AudioClipRequest(const AudioClipRequest&) = delete;
    AudioClipRequest& operator=(const AudioClipRequest&) = delete;

    bool isDone() const;
    bool failedToOpen() const { return failedToOpen_; }
    // Empty until done; empty when the clip was made.
    const std::string& error() const;
    // The decoded clip once done, none on failure.
    std::shared_ptr<AudioClip> clip() const;
    const std::filesystem::path& file() const { return file_; }

private:
    struct Token {};

public:
    AudioClipRequest(Token, std::filesystem::path file);

private:
    void failAtOnce(std::string reason);
    void decode(std::FILE* file);
    void finishOnMainThread() const;

    std::filesystem::path file_;
    bool failedToOpen_ = false;
    mutable std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> decoded_{false};
    // Written by the worker before decoded_ is set, read on the main thread after.
    std::shared_ptr<AudioClip> clip_;
    std::string error_;
    mutable bool finished_ = false;
    bool waitForDecode_ = false;
};

}  // namespace engine
