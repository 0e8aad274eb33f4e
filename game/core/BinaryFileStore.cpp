/*
 * Turns a value into typed, length-prefixed bytes, puts a ten-byte header in front and replaces
 * the key's file with the result; loading walks the same path backwards and gives none at the
 * first check that fails. A save goes through encode and then write, a load through read and then
 * the decoder for the type asked for. Both get their path from pathFor, so a refused key touches
 * no file. The type byte passes through read unchecked, because decodeAs compares it before it
 * picks a decoder.
 */
#include "game/core/BinaryFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"

namespace game {

BinaryFileStore BinaryFileStore::Instance;

namespace {

// "IVBS", format version, value type, payload length, payload. Numbers are little-endian.
constexpr char kMagic[4] = {'I', 'V', 'B', 'S'};
constexpr uint8_t kFormatVersion = 1;
// Magic at offset 0, version at 4, type at 5, length at 6, so the payload starts at 10. write and
// read both rely on this layout.
constexpr size_t kHeaderSize = 4 + 1 + 1 + 4;
// Nothing the game stores comes near this; a bigger file is not ours.
constexpr uint64_t kMaxFileSize = 64ull << 20;

void putU32(std::string& out, uint32_t v) {
    // Shifting gives the same bytes whatever the machine's own byte order: 258 (0x0102) is
    // appended as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Reads from the front of the bytes, never past their end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size(); }
    bool u32(uint32_t& v) {
        uint64_t wide;
        if (!take(4, wide)) return false;
        v = uint32_t(wide);
        return true;
    }
    bool u64(uint64_t& v) { return take(8, v); }
    bool text(std::string& out) {
        uint32_t length;
        // The length is compared with what is left before anything is cut out: a length of 5 with
        // 3 bytes left fails. The four length bytes are consumed by then, so a caller gives up on
        // the reader after a failure.
        if (!u32(length) || length > bytes_.size()) return false;
        out.assign(bytes_.substr(0, length));
        bytes_.remove_prefix(length);
        return true;
    }

private:
    bool take(size_t count, uint64_t& v) {
        if (bytes_.size() < count) return false;
        v = 0;
        // Without the unsigned cast a byte such as 0xFF could sign-extend and fill all the higher
        // bytes.
        for (size_t i = 0; i < count; ++i) v |= uint64_t(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(count);
        return true;
    }
    // A view, not a copy: the bytes handed to the constructor must outlive the reader.
    std::string_view bytes_;
};

void putText(std::string& out, const std::string& text) {
    putU32(out, uint32_t(text.size()));
    out += text;
}

}  // namespace

BinaryFileStore::Payload BinaryFileStore::encode(const std::string& value) {
    Payload p{ValueType::Text, {}};
    putText(p.bytes, value);
    return p;
}

BinaryFileStore::Payload BinaryFileStore::encode(const std::vector<std::string>& value) {
    Payload p{ValueType::TextList, {}};
    putU32(p.bytes, uint32_t(value.size()));
    for (const auto& text : value) putText(p.bytes, text);
    return p;
}

BinaryFileStore::Payload BinaryFileStore::encode(int32_t value) {
    Payload p{ValueType::Int32, {}};
    // A negative number is stored as its two's complement, so -1 becomes FF FF FF FF and
    // decodeInt32 casts it back.
    putU32(p.bytes, uint32_t(value));
    return p;
}

BinaryFileStore::Payload BinaryFileStore::encode(int64_t value) {
    Payload p{ValueType::Int64, {}};
    putU64(p.bytes, uint64_t(value));
    return p;
}

BinaryFileStore::Payload BinaryFileStore::encode(double value) {
    Payload p{ValueType::Double, {}};
    uint64_t bits;
    // The bit pattern is stored rather than printed digits, so the number comes back exactly.
    std::memcpy(&bits, &value, sizeof bits);
    putU64(p.bytes, bits);
    return p;
}

std::optional<std::string> BinaryFileStore::decodeText(std::string_view bytes) {
    Reader r(bytes);
    std::string text;
    // Bytes left over after the text spoil the payload just as missing ones do.
    if (!r.text(text) || r.left() != 0) return std::nullopt;
    return text;
}

std::optional<std::vector<std::string>> BinaryFileStore::decodeTextList(std::string_view bytes) {
    Reader r(bytes);
    uint32_t count;
    // Every text takes at least its 4-byte length, which bounds a believable count.
    if (!r.u32(count) || count > r.left() / 4) return std::nullopt;
    // With 8 bytes left a count of 3 was refused before this allocation; two empty texts would fit
    // exactly.
    std::vector<std::string> list(count);
    for (auto& text : list)
        if (!r.text(text)) return std::nullopt;
    if (r.left() != 0) return std::nullopt;
    return list;
}

std::optional<int32_t> BinaryFileStore::decodeInt32(std::string_view bytes) {
    Reader r(bytes);
    uint32_t v;
    if (!r.u32(v) || r.left() != 0) return std::nullopt;
    return int32_t(v);
}

std::optional<int64_t> BinaryFileStore::decodeInt64(std::string_view bytes) {
    Reader r(bytes);
    uint64_t v;
    if (!r.u64(v) || r.left() != 0) return std::nullopt;
    return int64_t(v);
}

std::optional<double> BinaryFileStore::decodeDouble(std::string_view bytes) {
    Reader r(bytes);
    uint64_t bits;
    if (!r.u64(bits) || r.left() != 0) return std::nullopt;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::optional<std::filesystem::path> BinaryFileStore::pathFor(std::optional<std::string_view> key) {
    if (!key) return engine::Application::persistentDataPath() / "gamedata.dat";
    if (!engine::safepath::isSafeId(*key)) {
        // At most 64 bytes of the key are shown, with control characters as '?', so that a refused
        // key cannot break up the log line.
        std::string shown(key->substr(0, 64));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        engine::Log::Error("BinaryFileStore :: refused key '" + shown + "': a key is one file name");
        return std::nullopt;
    }
    return engine::Application::persistentDataPath() / (std::string(*key) + ".dat");
}

bool BinaryFileStore::write(std::optional<std::string_view> key, const Payload& payload) {
    auto path = pathFor(key);
    if (!path) return false;
    std::string bytes(kMagic, sizeof kMagic);
    bytes.push_back(char(kFormatVersion));
    bytes.push_back(char(payload.type));
    putU32(bytes, uint32_t(payload.bytes.size()));
    bytes += payload.bytes;

    const std::string target = path->string();
    const std::string temporary = target + ".tmp";
    auto fail = [&](const char* step) {
        engine::Log::Error("BinaryFileStore :: cannot " + std::string(step) + " '" + target + "': " + std::strerror(errno));
        return false;
    };
    // O_TRUNC clears what an interrupted save may have left under this name. The temporary file
    // sits beside its target because a rename cannot cross file systems.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create the temporary file for");
    size_t done = 0;
    // One call may accept fewer bytes than offered, so done marks where the next one carries on. A
    // call interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close and unlink can overwrite errno, which fail prints, so the cause is carried
            // across the cleanup.
            int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            return fail("write");
        }
        done += size_t(n);
    }
    // The bytes reach the disk before the new name points at them.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        errno = saved;
        return fail("flush");
    }
    ::close(fd);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return fail("replace");
    }
    // The rename is a change to the folder, so the folder is flushed as well. The new file is
    // already in place, so a failure here does not fail the save.
    int dir = ::open(path->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<BinaryFileStore::Payload> BinaryFileStore::read(std::optional<std::string_view> key) {
    auto path = pathFor(key);
    if (!path) return std::nullopt;
    std::error_code ec;
    // A key that was never saved ends here, without a log line.
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    const uint64_t size = std::filesystem::file_size(*path, ec);
    // Checked before the buffer is allocated; the lower bound also keeps the fixed header offsets
    // below inside the bytes.
    if (ec || size < kHeaderSize || size > kMaxFileSize) {
        engine::Log::Warning("BinaryFileStore :: '" + path->string() + "' is not a store file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), std::streamsize(size))) {
        engine::Log::Warning("BinaryFileStore :: cannot read '" + path->string() + "'");
        return std::nullopt;
    }
    // Starts at the length field, offset 6.
    Reader r(std::string_view(bytes).substr(sizeof kMagic + 2));
    uint32_t length = 0;
    // The order of the tests matters: r.u32 moves past the length, so r.left() then counts the
    // payload alone. A file of 14 bytes must state a length of 4.
    const bool header = std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0 && uint8_t(bytes[4]) == kFormatVersion &&
                        r.u32(length) && length == r.left();
    if (!header) {
        engine::Log::Warning("BinaryFileStore :: '" + path->string() + "' is not a store file of this version");
        return std::nullopt;
    }
    return Payload{ValueType(uint8_t(bytes[5])), bytes.substr(kHeaderSize)};
}

}  // namespace game
