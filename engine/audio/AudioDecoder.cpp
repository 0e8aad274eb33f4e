#include "engine/audio/AudioDecoder.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "'name' what". Appended piece by piece: GCC 12 at -O3 raises a false -Wrestrict on
// "'" + std::string.
std::string aboutFile(std::string_view name, std::string_view what) {
    std::string out;
    out.reserve(name.size() + what.size() + 3);
    out += '\'';
    out += name;
    out += "' ";
    out += what;
    return out;
}

bool startsWith(std::span<const uint8_t> bytes, size_t offset, const char* text) {
    size_t n = std::strlen(text);
    return bytes.size() >= offset + n && std::memcmp(bytes.data() + offset, text, n) == 0;
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// mpg123 reads through these, so it sees a seekable stream and can use the info frame at the
// start and the tags at the end as it would with a file.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

mpg123_ssize_t readMemory(void* handle, void* buffer, size_t count) {
    auto* s = static_cast<MemoryStream*>(handle);
    size_t n = std::min(count, s->bytes.size() - s->offset);
    std::memcpy(buffer, s->bytes.data() + s->offset, n);
    s->offset += n;
    return mpg123_ssize_t(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s->offset) : off_t(s->bytes.size());
    off_t target = base + offset;
    if (target < 0 || target > off_t(s->bytes.size())) return -1;
    s->offset = size_t(target);
    return target;
}

struct Mpg123Handle {
    mpg123_handle* mh = nullptr;
    ~Mpg123Handle() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

// SDL sets aside the whole size a RIFF chunk declares before reading it, so a few bytes that
// declare a 4 GiB data chunk would ask for 4 GiB. A chunk cannot hold more than the bytes left
// after its header: sizes beyond that are cut down in a copy (the same bytes are read either
// way). Nothing is copied when every size fits.
std::vector<uint8_t> wavWithChunksInBounds(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> copy;
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const uint8_t* field = bytes.data() + offset + 4;
        uint32_t declared = uint32_t(field[0]) | uint32_t(field[1]) << 8 | uint32_t(field[2]) << 16 | uint32_t(field[3]) << 24;
        size_t left = bytes.size() - (offset + 8);
        if (declared > left) {
            copy.assign(bytes.begin(), bytes.end());
            uint32_t fits = uint32_t(left);
            for (int i = 0; i < 4; ++i) copy[offset + 4 + size_t(i)] = uint8_t(fits >> (8 * i));
            break;
        }
        offset += 8 + size_t(declared) + (declared & 1);
    }
    return copy;
}

// Frames as seconds with two decimals, for log lines.
std::string seconds(int64_t frames, long rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(frames) / double(rate));
    return text;
}

std::string mpgError(mpg123_handle* mh, int code) {
    return mh && code == MPG123_ERR ? mpg123_strerror(mh) : mpg123_plain_strerror(code);
}

}  // namespace

DecodedAudio AudioDecoder::decode(std::span<const uint8_t> bytes, const std::string& name, const std::atomic<bool>* cancel) {
    DecodedAudio out;
    if (bytes.empty()) {
        out.error = aboutFile(name, "is empty");
        return out;
    }
    bool wav = startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE");
    bool id3 = startsWith(bytes, 0, "ID3");
    bool mpegSync = bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
    if (wav) out = decodeWav(bytes);
    else if (id3 || mpegSync) out = decodeMp3(bytes, cancel);
    else out.error = "is neither WAV nor MP3 data";
    if (!out.ok()) out.error = aboutFile(name, out.error);
    if (out.ok() && !out.warning.empty()) {
        out.warning = aboutFile(name, out.warning);
        Log::Warning("Audio: " + out.warning);
    }
    return out;
}

DecodedAudio AudioDecoder::decodeFile(const std::filesystem::path& file) {
    DecodedAudio out;
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        out.error = aboutFile(file.string(), "cannot be read: " + ec.message());
        return out;
    }
    if (size > kMaxFileBytes) {
        out.error = aboutFile(file.string(), "is too large for a sound (" + std::to_string(size) + " bytes)");
        return out;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = aboutFile(file.string(), std::string("cannot be opened: ") + std::strerror(errno));
        return out;
    }
    std::vector<uint8_t> bytes(size);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        out.error = aboutFile(file.string(), "could not be read to its end");
        return out;
    }
    return decode(bytes, file.string());
}

DecodedAudio AudioDecoder::decodeMp3(std::span<const uint8_t> bytes, const std::atomic<bool>* cancel) {
    DecodedAudio out;
    // Needed by libraries older than 1.27, harmless after; once for the process.
    static std::once_flag initOnce;
    static int initResult = MPG123_OK;
    std::call_once(initOnce, [] { initResult = mpg123_init(); });
    if (initResult != MPG123_OK) {
        out.error = std::string("cannot be decoded: mp3 decoder failed to start: ") + mpg123_plain_strerror(initResult);
        return out;
    }

    int code = MPG123_OK;
    Mpg123Handle h;
    h.mh = mpg123_new(nullptr, &code);
    if (!h.mh) {
        out.error = std::string("cannot be decoded: ") + mpg123_plain_strerror(code);
        return out;
    }
    // ID3v2 tags are skipped unread: nothing here uses them, and reading one sets aside the size
    // its header claims, up to 256 MiB for a file of a few bytes.
    mpg123_param(h.mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    // Always 16-bit, at the file's own rate and channel count: the mixer resamples.
    mpg123_format_none(h.mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(h.mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    MemoryStream stream{bytes, 0};
    mpg123_replace_reader_handle(h.mh, readMemory, seekMemory, nullptr);
    if ((code = mpg123_open_handle(h.mh, &stream)) != MPG123_OK) {
        out.error = "cannot be decoded: " + mpgError(h.mh, code);
        return out;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if ((code = mpg123_getformat(h.mh, &rate, &channels, &encoding)) != MPG123_OK) {
        out.error = "has no MPEG audio frames: " + mpgError(h.mh, code);
        return out;
    }
    if (encoding != MPG123_ENC_SIGNED_16 || channels < 1 || channels > 2 || rate <= 0) {
        out.error = "has an output format the mixer cannot take";
        return out;
    }

    auto pcm = std::make_shared<PcmData>();
    pcm->channels = channels;
    pcm->frequency = int(rate);
    const int64_t maxSamples = kMaxSeconds * rate * channels;
    // The length an info frame claims is only a hint: a few bytes can claim half an hour. At its
    // lowest standard bitrate MPEG audio packs 48 samples into a byte, so room beyond that is
    // not set aside up front (the samples still grow past it if a file needs more).
    const int64_t couldHold = int64_t(std::min<size_t>(bytes.size(), size_t(kMaxFileBytes))) * 48;
    off_t expected = mpg123_length(h.mh);
    if (expected > 0)
        pcm->samples.reserve(size_t(std::min({int64_t(expected) * channels, maxSamples, couldHold})));

    std::vector<unsigned char> chunk(64 * 1024);
    for (;;) {
        if (cancelled(cancel)) {
            out.error = "decode was cancelled";
            return out;
        }
        size_t got = 0;
        code = mpg123_read(h.mh, chunk.data(), chunk.size(), &got);
        size_t count = got / sizeof(int16_t);
        if (int64_t(pcm->samples.size() + count) > maxSamples) {
            out.error = "is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
            return out;
        }
        const auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
        pcm->samples.insert(pcm->samples.end(), samples, samples + count);
        if (code == MPG123_DONE) break;
        if (code == MPG123_NEW_FORMAT) {
            long r = 0;
            int c = 0;
            int e = 0;
            mpg123_getformat(h.mh, &r, &c, &e);
            if (r != rate || c != channels || e != encoding) {
                // Past a corrupt stretch the decoder can take stray bytes for a frame of another
                // format: what came before still plays.
                if (pcm->samples.empty()) {
                    out.error = "changes its sample rate or channels midway";
                    return out;
                }
                out.warning = "changes its sample rate or channels at " +
                              seconds(int64_t(pcm->samples.size()) / channels, rate) +
                              " s (corrupt frames?); the rest is not played";
                break;
            }
            continue;
        }
        if (code != MPG123_OK) {
            // Frames the decoder cannot get past: what came before them still plays.
            if (pcm->samples.empty()) {
                out.error = "cannot be decoded: " + mpgError(h.mh, code);
                return out;
            }
            out.warning = "stops decoding at " + seconds(int64_t(pcm->samples.size()) / channels, rate) + " s (" +
                          mpgError(h.mh, code) + "); the rest is not played";
            break;
        }
    }
    if (pcm->samples.size() % size_t(channels) != 0) pcm->samples.resize(pcm->samples.size() - pcm->samples.size() % size_t(channels));
    if (pcm->samples.empty()) {
        out.error = "holds no audio";
        return out;
    }
    // The header's length (the info frame's frame count, else an estimate from the size and
    // bitrate) against what decoded: a cut-off file or frames skipped as corrupt come out
    // short and would otherwise play as if whole.
    const int64_t decodedFrames = int64_t(pcm->samples.size()) / channels;
    if (out.warning.empty() && expected > 0) {
        const int64_t missing = int64_t(expected) - decodedFrames;
        if (missing > rate / 10 && missing * 100 > int64_t(expected) * 3)
            out.warning = "decoded to " + seconds(decodedFrames, rate) + " s of the " + seconds(int64_t(expected), rate) +
                          " s its header promises (cut off, or corrupt frames skipped); what decoded plays";
    }
    pcm->samples.shrink_to_fit();
    out.pcm = std::move(pcm);
    return out;
}

DecodedAudio AudioDecoder::decodeWav(std::span<const uint8_t> bytes) {
    DecodedAudio out;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const std::vector<uint8_t> bounded = wavWithChunksInBounds(bytes);
    if (!bounded.empty()) bytes = bounded;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        out.error = std::string("cannot be read as WAV: ") + SDL_GetError();
        return out;
    }
    struct FreeWav {
        Uint8* p;
        ~FreeWav() { SDL_FreeWAV(p); }
    } freeWav{buffer};

    int channels = std::min<int>(spec.channels, 2);
    if (channels < 1 || spec.freq <= 0) {
        out.error = "has no channels or no sample rate";
        return out;
    }
    if (length == 0 || !buffer) {
        out.error = "holds no audio";
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(channels), spec.freq) < 0) {
        out.error = std::string("has a sample format that cannot be converted: ") + SDL_GetError();
        return out;
    }
    std::vector<uint8_t> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    size_t converted = length;
    if (cvt.needed) {
        cvt.buf = work.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            out.error = std::string("could not be converted: ") + SDL_GetError();
            return out;
        }
        converted = size_t(cvt.len_cvt);
    }
    size_t frames = converted / (sizeof(int16_t) * size_t(channels));
    if (frames == 0) {
        out.error = "holds no audio";
        return out;
    }
    if (int64_t(frames) > kMaxSeconds * spec.freq) {
        out.error = "is longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
        return out;
    }
    auto pcm = std::make_shared<PcmData>();
    pcm->channels = channels;
    pcm->frequency = spec.freq;
    pcm->samples.resize(frames * size_t(channels));
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(int16_t));
    out.pcm = std::move(pcm);
    return out;
}

}  // namespace engine
