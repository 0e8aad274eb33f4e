#pragma once
#include <string>
#include <string_view>

namespace engine {

// Addresses end up in log lines; user names, passwords, tokens in the query and fragments must
// not. These keep scheme, host, port and path and drop the rest.

// "https://user:pw@host:8080/a/b?key=1#top" -> "https://host:8080/a/b".
std::string redactUrl(std::string_view url);

// Every "scheme://..." inside a free text (an error message, a log line) redacted in place.
std::string redactUrlsInText(std::string_view text);

}  // namespace engine
