#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Addresses end up in log lines; user names, passwords, tokens in the query and fragments must
// not. These keep scheme, host, port and path and drop the rest.

// "https://user:pw@host:8080/a/b?key=1#top" -> "https://host:8080/a/b".
std::string redactUrl(std::string_view url);

// Scheme, host and port alone: "https://user:pw@host:8080/k/SS/secret?x" -> "https://host:8080".
// For addresses whose path itself may carry a key or a secret (a backend's callback address).
// A text that is not an address with an authority gives "(an address without a host)".
std::string urlOrigin(std::string_view url);

// The path segments of an address long enough to be a key or a secret (8 characters or more),
// for a request to mask wherever its messages might quote them.
std::vector<std::string> urlPathSecrets(std::string_view url);

// Every "scheme://..." inside a free text (an error message, a log line) redacted in place.
std::string redactUrlsInText(std::string_view text);

}  // namespace engine
