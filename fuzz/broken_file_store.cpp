// A copy of the file store's reading of a list of texts with one fault planted on purpose: a
// text's length may run one byte past the end. The run expects this target to be caught; if
// it ever is not, a fuzz run could not have failed either.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size(); }
    bool u32(uint32_t& v) {
        if (bytes_.size() < 4) return false;
        v = 0;
        for (size_t i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(4);
        return true;
    }
    bool text(std::string& out) {
        uint32_t length;
        if (!u32(length) || length > bytes_.size() + 1) return false;  // the planted fault: "+ 1"
        out.assign(bytes_.data(), length);
        bytes_.remove_prefix(std::min<size_t>(length, bytes_.size()));
        return true;
    }

private:
    std::string_view bytes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Straight from the fuzzer's buffer, which ends exactly where the input does.
    Reader r(std::string_view(reinterpret_cast<const char*>(data), size));
    uint32_t count;
    if (!r.u32(count) || count > r.left() / 4) return 0;
    std::vector<std::string> list(count);
    for (auto& text : list)
        if (!r.text(text)) return 0;
    return 0;
}
