#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/PcmData.h"

namespace engine {

enum class VoiceState : uint8_t { Stopped, Playing, Paused };

// One use of a mixer voice. It goes stale when the voice ends, is stopped, or is taken for a
// newer one-shot; a stale handle reads as stopped and its commands are ignored.
struct VoiceHandle {
    int index = -1;
    uint64_t token = 0;
    explicit operator bool() const { return index >= 0; }
};

// What a source sets on its voice; the mixer turns pitch into a step per output sample.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    int64_t endDspFrame = -1;  // the output sample at which the voice stops; -1 for never
};

// Our mixer: a fixed set of voices summed into float stereo on the audio thread.
// The main thread changes voices through commands that it stages during a frame and publishes
// as one batch into a lock-free single-producer ring, so every change made in one frame reaches
// the same output sample (two tracks started, paused, moved or sped up together stay together).
// The audio thread answers with a report of every voice after each block, handed over through
// a lock-free triple buffer; the main thread picks up the newest report once a frame, so every
// read in a frame sees the same instant. Positions are kept in 32.32 fixed-point sample frames
// of the clip. The audio thread never waits, allocates or frees: buffers it may still read are
// freed on the main thread once it has confirmed the batch that let go of them.
class AudioMixer {
public:
    static constexpr int kVoiceCount = 64;
    static constexpr int kChannels = 2;
    static constexpr int kCommandCapacity = 2048;
    static constexpr int kGainRampFrames = 128;  // volume changes glide over this many samples
    static constexpr int64_t kOne = int64_t(1) << 32;

    // latencyFrames: output samples between mixing a sample and hearing it (0 for no device).
    AudioMixer(int outputRate, int latencyFrames);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer sources talk to; none when there is no audio module.
    static AudioMixer* current() { return current_; }
    void makeCurrent() { current_ = this; }

    int outputRate() const { return outputRate_; }
    int latencyFrames() const { return latencyFrames_; }

    // --- main thread ---
    // Starts a clip on a free voice (or on the oldest one-shot's voice when none is free).
    // startFrame is 32.32 fixed point. Empty when every voice holds a non-one-shot sound.
    VoiceHandle start(std::shared_ptr<const PcmData> pcm, const VoiceParams& params, int64_t startFrame,
                      VoiceState state, bool oneShot);
    void setState(VoiceHandle voice, VoiceState state);  // Playing or Paused
    void seek(VoiceHandle voice, int64_t frame);
    void setParams(VoiceHandle voice, const VoiceParams& params);
    void stop(VoiceHandle voice);  // the handle is stale afterwards

    struct VoiceStatus {
        bool alive = false;  // the handle still owns its voice
        VoiceState state = VoiceState::Stopped;
        int64_t position = 0;  // 32.32 clip frames, as heard at the start of this frame
    };
    VoiceStatus status(VoiceHandle voice) const;

    // Sends the batch staged since the last publish. A batch too big for the ring is first cut
    // down to one command per voice; one that still does not fit waits whole for the next
    // publish rather than arriving in two blocks.
    void publish();
    // Takes the newest report and works out, for each voice, where playback is heard now:
    // nowSeconds is the steady clock (the device latency is taken off the mixed position);
    // aheadFrames is how far, in output samples, the present lies past the last mixed sample
    // (the null device's fraction of a sample not yet mixed).
    void refresh(double nowSeconds, double aheadFrames = 0);
    // Frees the sample buffers the audio thread has confirmed it no longer reads.
    void collectGarbage();
    // Seconds of output mixed so far: the clock scheduled end times are given on.
    double dspTime() const;
    int64_t dspFrames() const;
    // How much has been heard so far, for a listener that measures a stretch of output: the sum
    // of the squared samples (both channels) of the whole mix, and of the held sounds alone
    // (clips a source plays as its own, such as music; one-shot effects left out). The level of
    // a stretch is the root of its growth in energy over twice its growth in frames.
    struct Loudness {
        int64_t frames = 0;
        double mixEnergy = 0;
        double heldEnergy = 0;
    };
    Loudness loudness() const;
    size_t pendingCommands() const { return staged_.size(); }

    // --- audio thread ---
    // Applies the published commands, then mixes `frames` stereo frames into out (overwritten).
    // stampSeconds: the steady clock when this block was asked for. commandPhase: how far, in
    // output samples, past this block's first sample the commands were given; positions are
    // set so that at that instant they are exactly what was asked (0 for a real device).
    void render(float* out, int frames, double stampSeconds, double commandPhase = 0);

    static double steadySeconds();

private:
    struct Command {
        const PcmData* pcm = nullptr;
        int64_t position = 0;
        uint64_t step = 0;
        int64_t endDspFrame = -1;
        uint64_t batch = 0;
        float gain = 0;
        uint32_t serial = 0;
        uint16_t voice = 0;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        bool setPosition = false;
        bool fresh = false;  // a new sound on this voice: no volume glide from the last one
        bool oneShot = false;
    };
    // Audio-thread state of one voice. The sample pointer is read only while the voice plays:
    // the main thread keeps its buffer alive at least that long.
    struct Voice {
        const int16_t* data = nullptr;
        int64_t frames = 0;
        int channels = 0;
        int64_t position = 0;
        uint64_t step = 0;
        int64_t endDspFrame = -1;
        int64_t segmentStart = 0;  // position when playback last started or moved, unwrapped
                                   // (may be below 0 by less than a step: started between samples)
        int64_t loops = 0;         // wraps since then
        float gain = 0;
        float currentGain = 0;
        uint32_t serial = 0;
        uint32_t segment = 0;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
        bool oneShot = false;
    };
    struct VoiceReport {
        int64_t position = 0;
        int64_t segmentStart = 0;
        int64_t loops = 0;
        uint64_t step = 0;
        int64_t frames = 0;
        uint32_t serial = 0;
        uint32_t segment = 0;
        VoiceState state = VoiceState::Stopped;
        bool loop = false;
    };
    struct Report {
        uint64_t appliedBatch = 0;
        int64_t dspFrames = 0;
        double stamp = 0;
        double mixEnergy = 0;
        double heldEnergy = 0;
        std::array<VoiceReport, kVoiceCount> voices{};
    };
    // Main-thread view of one voice.
    struct Slot {
        uint64_t token = 0;  // 0: free
        uint64_t startOrder = 0;
        bool oneShot = false;
        uint32_t serial = 0;
        std::shared_ptr<const PcmData> pcm;
        Command last;                  // what the voice was last told, sent whole each time
        bool pendingPosition = false;  // a seek not yet confirmed
        int64_t pendingFrame = 0;
        uint32_t pendingSerial = 0;
        int64_t heard = 0;  // unwrapped, never goes back within one segment
        uint32_t heardSegment = 0;
        bool heardValid = false;
    };

    Slot* owned(VoiceHandle voice);
    const Slot* owned(VoiceHandle voice) const;
    bool applied(int index) const;
    bool endedOnItsOwn(int index) const;
    void stage(int index, Slot& slot);
    void retire(std::shared_ptr<const PcmData> pcm);
    void coalesceStaged();
    uint64_t stepFor(const PcmData& pcm, float pitch) const;

    void drainCommands(double phase);
    void mixVoice(Voice& v, float* out, int frames, float master);
    void writeReport(double stamp);

    const int outputRate_;
    const int latencyFrames_;

    // Main thread.
    std::array<Slot, kVoiceCount> slots_;
    std::vector<Command> staged_;
    uint64_t publishedBatch_ = 0;
    uint64_t nextStartOrder_ = 0;
    struct Retired {
        std::shared_ptr<const PcmData> pcm;
        uint64_t batch;
    };
    std::vector<Retired> retired_;
    const Report* report_ = nullptr;
    bool warnedFull_ = false;

    // Ring: written by the main thread, read by the audio thread.
    std::vector<Command> ring_;
    std::atomic<uint64_t> ringWrite_{0};
    std::atomic<uint64_t> ringRead_{0};

    // Audio thread.
    std::array<Voice, kVoiceCount> voices_{};
    uint64_t appliedBatch_ = 0;
    int64_t mixedFrames_ = 0;
    double mixEnergy_ = 0;
    double heldEnergy_ = 0;

    // Triple buffer of reports: the audio thread owns reports_[back_], the main thread
    // reports_[front_], and they swap through middle_ (index plus a fresh flag).
    static constexpr int kFresh = 4;
    std::array<Report, 3> reports_{};
    int back_ = 0;
    int front_ = 1;
    std::atomic<int> middle_{2};

    static inline AudioMixer* current_ = nullptr;
};

}  // namespace engine
