#include "engine/net/UrlRedaction.h"

namespace engine {
namespace {

bool isSchemeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
}

// Where an address written inside running text stops: at white space, at quotes and brackets
// that writers put around addresses, and at control bytes.
bool endsEmbeddedUrl(char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
}

}  // namespace

std::string redactUrl(std::string_view url) {
    // The fragment and the query go first: an '@' or '/' inside them says nothing about the
    // authority.
    url = url.substr(0, url.find('#'));
    url = url.substr(0, url.find('?'));

    size_t schemeEnd = url.find("://");
    size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    if (schemeEnd != std::string_view::npos) {
        for (size_t i = 0; i < schemeEnd; ++i)
            if (!isSchemeChar(url[i])) {
                authorityStart = 0;
                break;
            }
    }
    if (authorityStart == 0) {
        // Not an address with an authority ("mailto:x", a bare word): only the query and
        // fragment are known to be sensitive, and they are gone.
        return std::string(url);
    }
    size_t authorityEnd = url.find('/', authorityStart);
    if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
    std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);

    std::string out;
    out.reserve(url.size());
    out.append(url.substr(0, authorityStart));
    out.append(authority);
    out.append(url.substr(authorityEnd));
    return out;
}

std::string urlOrigin(std::string_view url) {
    std::string redacted = redactUrl(url);
    size_t schemeEnd = redacted.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return "(an address without a host)";
    for (size_t i = 0; i < schemeEnd; ++i)
        if (!isSchemeChar(redacted[i])) return "(an address without a host)";
    size_t pathStart = redacted.find('/', schemeEnd + 3);
    if (pathStart != std::string::npos) redacted.resize(pathStart);
    if (redacted.size() == schemeEnd + 3) return "(an address without a host)";
    return redacted;
}

std::vector<std::string> urlPathSecrets(std::string_view url) {
    constexpr size_t kSecretLength = 8;
    std::vector<std::string> secrets;
    std::string redacted = redactUrl(url);
    size_t schemeEnd = redacted.find("://");
    size_t pathStart = redacted.find('/', schemeEnd == std::string::npos ? 0 : schemeEnd + 3);
    if (pathStart == std::string::npos) return secrets;
    std::string_view path = std::string_view(redacted).substr(pathStart + 1);
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        if (segment.size() >= kSecretLength) secrets.emplace_back(segment);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return secrets;
}

std::string redactUrlsInText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t search = 0;
    while (true) {
        size_t marker = text.find("://", search);
        if (marker == std::string_view::npos) break;
        size_t start = marker;
        while (start > copied && isSchemeChar(text[start - 1])) --start;
        size_t end = marker + 3;
        while (end < text.size() && !endsEmbeddedUrl(text[end])) ++end;
        if (start == marker) {
            // "://" with no scheme before it is not an address, but what follows may still hold
            // credentials in the same shape; redact it as if it were one.
            out.append(text.substr(copied, marker - copied));
            // Appended rather than "x" + ...: g++ 12 at -O3 raises a false -Wrestrict on that form.
            std::string withScheme = "x";
            withScheme.append(text.substr(marker, end - marker));
            out.append(redactUrl(withScheme).substr(1));
        } else {
            out.append(text.substr(copied, start - copied));
            out.append(redactUrl(text.substr(start, end - start)));
        }
        copied = end;
        search = end;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace engine
