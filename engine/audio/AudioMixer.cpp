/*
 * Mixes clips into stereo output and tells the main thread how far each one has been heard.
 * Main-thread calls edit a slot and stage a copy of its whole command; publish moves the staged
 * batch into the ring, and render drains it, mixes the voices and writes a report. Refresh picks
 * up the newest report and turns mixed positions into heard ones, which status then answers from.
 * Serial numbers tie a slot to the report that has caught up with it, and batch numbers decide
 * when collectGarbage may let a sample buffer go.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Handles are unique across mixers, so a source kept from an earlier mixer never finds a voice
// in a new one. Main thread only.
uint64_t g_nextToken = 0;

// Brings 16-bit samples into the float range: -32768 becomes -1 and 32767 lands just under 1.
constexpr float kSampleScale = 1.0f / 32768.0f;
constexpr int64_t kFracMask = AudioMixer::kOne - 1;

// One stretch of output in which every position has its next sample inside the buffer and the
// gain changes by a fixed amount per sample. Exact: the position is a whole frame and moves by
// one each sample (pitch 1 at the output rate), so the clip's samples come out untouched.
template <int Channels, bool Exact>
void mixRun(const int16_t* data, int64_t& position, uint64_t step, float* out, int count, float& gain, float gainStep) {
    for (int k = 0; k < count; ++k) {
        // The upper 32 bits are the whole frame, so frame 3 of a stereo clip starts at sample 6.
        const int16_t* s = data + (position >> 32) * Channels;
        float left;
        float right;
        if constexpr (Exact) {
            left = float(s[0]);
            right = Channels == 2 ? float(s[1]) : left;
        } else {
            // The lower 32 bits as a fraction: 0x80000000 gives 0.5, halfway to the next frame.
            // The caller must make sure that a next frame exists, because it is read here.
            float t = float(position & kFracMask) * (1.0f / 4294967296.0f);
            left = float(s[0]) + (float(s[Channels]) - float(s[0])) * t;
            if constexpr (Channels == 2) right = float(s[1]) + (float(s[3]) - float(s[1])) * t;
            else right = left;
        }
        float g = gain * kSampleScale;
        out[2 * k] += left * g;
        out[2 * k + 1] += right * g;
        gain += gainStep;
        position += int64_t(step);
    }
}

}  // namespace

// Refresh subtracts a report's stamp from its own time, so both values have to come from this one
// clock.
double AudioMixer::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

AudioMixer::AudioMixer(int outputRate, int latencyFrames)
    : outputRate_(outputRate > 0 ? outputRate : 48000), latencyFrames_(std::max(0, latencyFrames)) {
    // Sized once here, so that publishing only overwrites entries and the storage never moves
    // under the audio thread.
    ring_.resize(kCommandCapacity);
    staged_.reserve(256);
    retired_.reserve(kVoiceCount * 2);
    // Points at a default report, so status and the clocks can be read before the first refresh.
    report_ = &reports_[size_t(front_)];
}

AudioMixer::~AudioMixer() {
    // A newer mixer may have made itself current already; that one must stay.
    if (current_ == this) current_ = nullptr;
}

// --- main thread -------------------------------------------------------------------------

uint64_t AudioMixer::stepFor(const PcmData& pcm, float pitch) const {
    // A 44100 Hz clip on a 48000 Hz output at pitch 1 moves 0.91875 frames per output sample. A
    // negative pitch counts as 0, which holds the voice in place.
    double step = double(pcm.frequency) / double(outputRate_) * double(std::max(pitch, 0.0f));
    return uint64_t(std::llround(step * double(kOne)));
}

AudioMixer::Slot* AudioMixer::owned(VoiceHandle voice) {
    if (voice.index < 0 || voice.index >= kVoiceCount) return nullptr;
    Slot& slot = slots_[size_t(voice.index)];
    // The index alone is not enough, since a voice is reused: the token must still be the one
    // given out by start. Token 0 marks a free slot and matches no handle.
    return slot.token != 0 && slot.token == voice.token ? &slot : nullptr;
}

const AudioMixer::Slot* AudioMixer::owned(VoiceHandle voice) const {
    return const_cast<AudioMixer*>(this)->owned(voice);
}

bool AudioMixer::applied(int index) const {
    return report_->voices[size_t(index)].serial == slots_[size_t(index)].serial;
}

bool AudioMixer::endedOnItsOwn(int index) const {
    // A Stopped report counts only once the latest command is in it. Before that it may describe
    // the previous sound on this voice, and a clip just started would look finished.
    return slots_[size_t(index)].token != 0 && applied(index) &&
           report_->voices[size_t(index)].state == VoiceState::Stopped;
}

void AudioMixer::retire(std::shared_ptr<const PcmData> pcm) {
    // Whatever the audio thread may still read stays alive until the batch now being staged,
    // which lets go of it, has been applied.
    if (pcm) retired_.push_back({std::move(pcm), publishedBatch_ + 1});
}

void AudioMixer::stage(int index, Slot& slot) {
    // Each command gets its own serial, and the report shows the last one applied, so equal
    // serials mean that the voice is up to date.
    ++slot.serial;
    Command command = slot.last;
    command.serial = slot.serial;
    command.voice = uint16_t(index);
    staged_.push_back(command);
    if (command.setPosition) {
        slot.pendingPosition = true;
        slot.pendingFrame = command.position;
        slot.pendingSerial = command.serial;
    }
    // These two hold for one command only. Left set, a later volume change would send the voice
    // back to its old start or seek position.
    slot.last.setPosition = false;
    slot.last.fresh = false;
}

VoiceHandle AudioMixer::start(std::shared_ptr<const PcmData> pcm, const VoiceParams& params, int64_t startFrame,
                              VoiceState state, bool oneShot) {
    // A missing or empty clip gives an empty handle and takes no voice.
    if (!pcm || pcm->frames() == 0) return {};
    int index = -1;
    for (int i = 0; i < kVoiceCount && index < 0; ++i)
        if (slots_[size_t(i)].token == 0) index = i;
    for (int i = 0; i < kVoiceCount && index < 0; ++i)
        if (endedOnItsOwn(i)) index = i;
    if (index < 0) {
        // A new sound matters more than the oldest effect still ringing out; music is never cut.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kVoiceCount; ++i) {
            const Slot& s = slots_[size_t(i)];
            if (s.oneShot && s.startOrder < oldest) {
                oldest = s.startOrder;
                index = i;
            }
        }
    }
    if (index < 0) return {};

    Slot& slot = slots_[size_t(index)];
    // An ended or taken-over voice still holds its buffer here; a slot freed by stop holds none,
    // and retire ignores null.
    retire(std::move(slot.pcm));
    slot.token = ++g_nextToken;
    slot.startOrder = ++nextStartOrder_;
    slot.oneShot = oneShot;
    slot.pcm = std::move(pcm);
    slot.heardValid = false;
    slot.pendingPosition = false;

    Command& c = slot.last;
    c = Command{};
    c.pcm = slot.pcm.get();
    // A start at the very end is allowed: a looping voice wraps to the beginning, any other stops
    // in its first playing block.
    c.position = std::clamp<int64_t>(startFrame, 0, slot.pcm->frames() * kOne);
    c.step = stepFor(*slot.pcm, params.pitch);
    c.endDspFrame = params.endDspFrame;
    c.gain = params.gain;
    c.state = state == VoiceState::Stopped ? VoiceState::Playing : state;
    c.loop = params.loop;
    c.setPosition = true;
    c.fresh = true;
    c.oneShot = oneShot;
    stage(index, slot);
    return {index, slot.token};
}

void AudioMixer::setState(VoiceHandle voice, VoiceState state) {
    Slot* slot = owned(voice);
    // A voice that has ended stays ended. Staging a command for it would put the serials out of
    // step, and status would call it alive again.
    if (!slot || state == VoiceState::Stopped || endedOnItsOwn(voice.index)) return;
    if (slot->last.state == state) return;
    slot->last.state = state;
    stage(voice.index, *slot);
}

void AudioMixer::seek(VoiceHandle voice, int64_t frame) {
    Slot* slot = owned(voice);
    if (!slot || endedOnItsOwn(voice.index)) return;
    // Stored as the voice's last position too, so status can answer with it before the audio
    // thread has applied the seek.
    slot->last.position = std::clamp<int64_t>(frame, 0, slot->pcm->frames() * kOne);
    slot->last.setPosition = true;
    stage(voice.index, *slot);
}

void AudioMixer::setParams(VoiceHandle voice, const VoiceParams& params) {
    Slot* slot = owned(voice);
    if (!slot || endedOnItsOwn(voice.index)) return;
    Command& c = slot->last;
    uint64_t step = stepFor(*slot->pcm, params.pitch);
    // Unchanged values stage nothing, so calling this every frame takes no room in the ring.
    if (c.gain == params.gain && c.step == step && c.loop == params.loop && c.endDspFrame == params.endDspFrame) return;
    c.gain = params.gain;
    c.step = step;
    c.loop = params.loop;
    c.endDspFrame = params.endDspFrame;
    stage(voice.index, *slot);
}

void AudioMixer::stop(VoiceHandle voice) {
    Slot* slot = owned(voice);
    if (!slot) return;
    slot->last.state = VoiceState::Stopped;
    stage(voice.index, *slot);
    // The staged command still carries a raw pointer to this buffer and the audio thread reads
    // through it, so the buffer goes to the retired list instead of being freed. The slot itself
    // can be reused at once, as commands are applied in order.
    retire(std::move(slot->pcm));
    slot->token = 0;
    slot->oneShot = false;
}

AudioMixer::VoiceStatus AudioMixer::status(VoiceHandle voice) const {
    const Slot* slot = owned(voice);
    if (!slot) return {};
    const VoiceReport& r = report_->voices[size_t(voice.index)];
    VoiceStatus s;
    if (r.serial != slot->serial) {
        // The audio thread has not caught up with this frame's commands: answer with what
        // they asked for.
        s.alive = true;
        s.state = slot->last.state;
        // The report is older than the last seek or start, so its position belongs to the time
        // before the jump; the requested position is given instead.
        if (slot->pendingPosition && r.serial < slot->pendingSerial) s.position = slot->pendingFrame;
        else s.position = slot->heardValid ? slot->heard : slot->last.position;
    } else {
        if (r.state == VoiceState::Stopped) return {};  // came to its end
        s.alive = true;
        s.state = r.state;
        s.position = slot->heard;
    }
    int64_t length = slot->pcm->frames() * kOne;
    // With a 10-frame clip, a heard position of 23 becomes 3. Exactly 10 is left alone and reads
    // as the end.
    if (length > 0 && s.position > length) s.position %= length;  // heard positions count the loops
    s.position = std::clamp<int64_t>(s.position, 0, length);
    return s;
}

void AudioMixer::publish() {
    if (staged_.empty()) return;
    uint64_t write = ringWrite_.load(std::memory_order_relaxed);
    uint64_t read = ringRead_.load(std::memory_order_acquire);
    // Both counters only grow and are reduced to an index on access, so their difference is the
    // number of commands not yet read.
    size_t room = size_t(kCommandCapacity) - size_t(write - read);
    if (staged_.size() > room) coalesceStaged();
    if (staged_.size() > room) {
        if (!warnedFull_) {
            Log::Warning("Audio: the mixer is behind; holding " + std::to_string(staged_.size()) +
                         " voice commands for the next frame");
            warnedFull_ = true;
        }
        // The batch number is not raised here, so buffers retired for the waiting batch keep the
        // number it will get when it is sent.
        return;
    }
    warnedFull_ = false;
    ++publishedBatch_;
    for (Command& c : staged_) {
        c.batch = publishedBatch_;
        ring_[size_t(write % kCommandCapacity)] = c;
        ++write;
    }
    staged_.clear();
    // One release store after all the copies: the audio thread sees the whole batch or none of it,
    // and never a half-written command.
    ringWrite_.store(write, std::memory_order_release);
}

// A start at frame 0 followed by a volume change becomes one command with the new volume, the
// start's position and its fresh flag. A later seek replaces the earlier position. The result
// holds at most one command per voice.
void AudioMixer::coalesceStaged() {
    // Every command carries the voice's whole state, so the last one per voice stands for the
    // rest, but for a move or a new sound asked for earlier in the batch.
    std::array<int, kVoiceCount> merged;
    merged.fill(-1);
    std::vector<Command> out;
    out.reserve(kVoiceCount);
    for (const Command& c : staged_) {
        int& at = merged[c.voice];
        if (at < 0) {
            at = int(out.size());
            out.push_back(c);
            continue;
        }
        Command& m = out[size_t(at)];
        bool moved = m.setPosition;
        int64_t position = m.position;
        bool fresh = m.fresh;
        m = c;
        if (!c.setPosition && moved) {
            m.setPosition = true;
            m.position = position;
        }
        m.fresh = m.fresh || fresh;
    }
    staged_ = std::move(out);
}

void AudioMixer::refresh(double nowSeconds, double aheadFrames) {
    // Swaps only when a new report is waiting; an unconditional swap would trade the newest report
    // for an older one. The mask strips the flag from the index, and storing front_ without it
    // marks the middle buffer as taken.
    if (middle_.load(std::memory_order_relaxed) & kFresh) front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
    report_ = &reports_[size_t(front_)];
    int64_t lag = 0;
    if (latencyFrames_ > 0) {
        double sinceBlock = std::max(0.0, nowSeconds - report_->stamp) * outputRate_;
        // With a latency of 1024 samples at 48000 Hz, 10 ms after the block's stamp 480 samples
        // have passed and 544 are still to be heard. At 0 the estimate stops, so it does not run
        // past what has been mixed.
        lag = std::clamp<int64_t>(int64_t(latencyFrames_ - sinceBlock), 0, latencyFrames_);
    }
    for (int i = 0; i < kVoiceCount; ++i) {
        Slot& slot = slots_[size_t(i)];
        if (slot.token == 0) continue;
        const VoiceReport& r = report_->voices[size_t(i)];
        // Position 2 after three wraps of a 10-frame clip counts as 32, so time keeps growing
        // across loops.
        int64_t unwrapped = r.position + r.loops * r.frames * kOne;
        int64_t heard = unwrapped;
        if (r.state == VoiceState::Playing) {
            int64_t ahead = std::llround((aheadFrames - double(lag)) * double(r.step));
            // Output samples become clip frames through the step. The lower bound keeps a voice
            // that has just started or moved from being placed before its starting point while the
            // latency runs out.
            heard = std::max(r.segmentStart, unwrapped + ahead);
        }
        // The clock a song is timed by never runs backwards between frames.
        if (slot.heardValid && slot.heardSegment == r.segment) heard = std::max(heard, slot.heard);
        slot.heard = heard;
        slot.heardSegment = r.segment;
        slot.heardValid = true;
    }
}

void AudioMixer::collectGarbage() {
    // A report is written after its block is mixed, so a batch listed as applied has no voice
    // still reading the buffers it gave up. Call this after refresh, which brings in the newer
    // report.
    uint64_t done = report_->appliedBatch;
    std::erase_if(retired_, [done](const Retired& r) { return r.batch <= done; });
}

// Read from the report, so the value stands still between two refreshes.
double AudioMixer::dspTime() const { return double(report_->dspFrames) / outputRate_; }
int64_t AudioMixer::dspFrames() const { return report_->dspFrames; }

AudioMixer::Loudness AudioMixer::loudness() const {
    // All three values come from the same report, so energy and frame count cover the same stretch
    // of output.
    return {report_->dspFrames, report_->mixEnergy, report_->heldEnergy};
}

// --- audio thread ------------------------------------------------------------------------

void AudioMixer::drainCommands(double phase) {
    uint64_t read = ringRead_.load(std::memory_order_relaxed);
    uint64_t write = ringWrite_.load(std::memory_order_acquire);
    for (; read != write; ++read) {
        const Command& c = ring_[size_t(read % kCommandCapacity)];
        Voice& v = voices_[c.voice];
        // Where the voice is at the instant the command was given, phase samples into the block.
        const bool wasPlaying = v.state == VoiceState::Playing;
        // At half a sample into the block, a voice moving one frame per sample is half a frame
        // past its stored position.
        int64_t at = v.position + (wasPlaying ? std::llround(phase * double(v.step)) : 0);
        if (c.pcm) {
            v.data = c.pcm->samples.data();
            v.frames = c.pcm->frames();
            v.channels = c.pcm->channels;
        }
        v.step = c.step;
        v.endDspFrame = c.endDspFrame;
        v.gain = c.gain;
        v.loop = c.loop;
        v.oneShot = c.oneShot;
        v.serial = c.serial;
        // Skips the glide for a new sound, which would otherwise fade from the volume of the
        // voice's previous one.
        if (c.fresh) v.currentGain = c.gain;
        v.state = c.pcm ? c.state : VoiceState::Stopped;
        const bool playing = v.state == VoiceState::Playing;
        // Resuming from pause counts as a move too: it opens a new segment, so the heard position
        // is measured from here and not held up by the earlier one.
        bool moved = c.setPosition || (playing && !wasPlaying);
        if (c.setPosition) at = std::clamp<int64_t>(c.position, 0, v.frames * kOne);
        // Back-date a playing voice to the block's first sample, so that it is exactly at `at`
        // when the command was given.
        v.position = at - (playing ? std::llround(phase * double(v.step)) : 0);
        if (moved) {
            v.loops = 0;
            v.segmentStart = at;
            ++v.segment;
        }
        appliedBatch_ = c.batch;
    }
    // Released only after the entries have been read, since publish may overwrite them from then
    // on.
    ringRead_.store(read, std::memory_order_release);
}

// Adds one voice to the block in runs that need no checks per sample. A run ends where the volume
// glide ends, where the clip ends, or where the next frame is no longer in the buffer.
void AudioMixer::mixVoice(Voice& v, float* out, int frames, float master) {
    const int64_t length = v.frames;
    int n = frames;
    if (v.endDspFrame >= 0) {
        // With 1000 frames mixed and an end at 1200, a 512-frame block gets 200 frames of this
        // voice.
        int64_t left = v.endDspFrame - mixedFrames_;
        if (left <= 0) {
            v.state = VoiceState::Stopped;
            return;
        }
        n = int(std::min<int64_t>(n, left));
    }
    const float target = v.gain * master;
    float gain = v.currentGain * master;
    const int rampFrames = gain != target ? std::min(kGainRampFrames, n) : 0;
    // From 0 to 1 over 128 frames the gain rises by 1/128 per frame. A shorter block makes the
    // glide steeper, so that it still arrives.
    const float rampStep = rampFrames > 0 ? (target - gain) / float(rampFrames) : 0.0f;
    if (rampFrames == 0) gain = target;
    const int channels = v.channels;

    int i = 0;
    // A voice started between two output samples has not begun at the first of them.
    while (i < n && v.position < 0) {
        v.position += int64_t(v.step);
        gain += i < rampFrames ? rampStep : 0.0f;
        ++i;
    }
    while (i < n) {
        int64_t index = v.position >> 32;
        if (index >= length) {
            if (v.loop && length > 0) {
                // Subtracting the length keeps the fraction, so the loop point causes no jump in
                // timing. The check repeats because a large step can pass a short clip's end more
                // than once.
                v.position -= length * kOne;
                ++v.loops;
                continue;
            }
            v.state = VoiceState::Stopped;
            break;
        }
        int run = n - i;
        const bool ramping = i < rampFrames;
        if (ramping) run = std::min(run, rampFrames - i);
        else gain = target;
        const float gainStep = ramping ? rampStep : 0.0f;
        float* dst = out + 2 * i;

        if (v.step == uint64_t(kOne) && (v.position & kFracMask) == 0) {
            // Untouched samples need no next frame, so this run may include the clip's last one.
            run = int(std::min<int64_t>(run, length - index));
            if (channels == 2) mixRun<2, true>(v.data, v.position, v.step, dst, run, gain, gainStep);
            else mixRun<1, true>(v.data, v.position, v.step, dst, run, gain, gainStep);
        } else {
            const int64_t lastWithNext = (length - 1) * kOne;  // positions below it have a next sample
            if (v.position < lastWithNext) {
                // Rounded up: with 2.5 steps left, the samples at 0, 1 and 2 steps all still have
                // a next frame, so the run is 3. A step of 0 never leaves its place and needs no
                // limit.
                if (v.step > 0) run = int(std::min<int64_t>(run, (lastWithNext - v.position + int64_t(v.step) - 1) / int64_t(v.step)));
                if (channels == 2) mixRun<2, false>(v.data, v.position, v.step, dst, run, gain, gainStep);
                else mixRun<1, false>(v.data, v.position, v.step, dst, run, gain, gainStep);
            } else {
                // The last sample blends into the loop's start, or holds.
                run = 1;
                const int16_t* s = v.data + index * channels;
                const int16_t* next = v.loop ? v.data : s;
                float t = float(v.position & kFracMask) * (1.0f / 4294967296.0f);
                float left = float(s[0]) + (float(next[0]) - float(s[0])) * t;
                float right = channels == 2 ? float(s[1]) + (float(next[1]) - float(s[1])) * t : left;
                dst[0] += left * gain * kSampleScale;
                dst[1] += right * gain * kSampleScale;
                gain += gainStep;
                v.position += int64_t(v.step);
            }
        }
        i += run;
    }
    // The glide always ends inside the block (or the voice has stopped).
    v.currentGain = v.gain;
    // Marks the end in the block that reaches it, so this block's report already says Stopped.
    if (v.endDspFrame >= 0 && mixedFrames_ + n >= v.endDspFrame) v.state = VoiceState::Stopped;
}

void AudioMixer::render(float* out, int frames, double stampSeconds, double commandPhase) {
    // Commands come first, so a whole batch takes effect on the same block.
    drainCommands(commandPhase);
    std::fill(out, out + size_t(frames) * kChannels, 0.0f);
    const float master = AudioListener::volume();
    const int samples = frames * kChannels;
    // The held sounds first, so that their share of the mix can be measured on its own.
    for (Voice& v : voices_)
        if (v.state == VoiceState::Playing && v.data && !v.oneShot) mixVoice(v, out, frames, master);
    double held = 0;
    // Summed between the two passes, while the buffer holds nothing but the held sounds; this
    // saves a second buffer.
    for (int i = 0; i < samples; ++i) held += double(out[i]) * double(out[i]);
    for (Voice& v : voices_)
        if (v.state == VoiceState::Playing && v.data && v.oneShot) mixVoice(v, out, frames, master);
    double mixed = 0;
    for (int i = 0; i < samples; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        mixed += double(out[i]) * double(out[i]);
    }
    heldEnergy_ += held;
    mixEnergy_ += mixed;
    // Moved on after the voices, which take it as the block's first sample when checking their
    // end, and before the report, which must include this block.
    mixedFrames_ += frames;
    writeReport(stampSeconds);
}

void AudioMixer::writeReport(double stamp) {
    Report& r = reports_[size_t(back_)];
    r.appliedBatch = appliedBatch_;
    r.dspFrames = mixedFrames_;
    r.stamp = stamp;
    r.mixEnergy = mixEnergy_;
    r.heldEnergy = heldEnergy_;
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        VoiceReport& vr = r.voices[i];
        vr.position = v.position;
        vr.segmentStart = v.segmentStart;
        vr.loops = v.loops;
        vr.step = v.step;
        vr.frames = v.frames;
        vr.serial = v.serial;
        vr.segment = v.segment;
        vr.state = v.state;
        vr.loop = v.loop;
    }
    // Hands over the finished report and takes back whatever lay in the middle, even one nobody
    // has read. With back_ 0 and middle_ 2, middle_ becomes 4 (index 0, fresh) and back_ becomes
    // 2. That buffer holds old values, which is why every field is written each time.
    back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & 3;
}

}  // namespace engine
