#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::analytics {

using RemoteValues = std::map<std::string, std::string, std::less<>>;

// Where the remote values come from: a file in the data folder, or (once web requests are in
// place) an HTTPS address. A fetch answers once, on the main thread, with the values or none
// when there are none to be had.
class RemoteValueSource {
public:
    virtual ~RemoteValueSource() = default;
    virtual void fetch(std::function<void(std::optional<RemoteValues>)> done) = 0;
    virtual std::string describe() const = 0;

    // The text of a JSON object of values: texts are taken as they are, numbers and booleans
    // as their JSON text; nested values are skipped. None (and the reason) when the text is
    // not a JSON object.
    static std::optional<RemoteValues> parse(std::string_view json, std::string& error);
};

}  // namespace sdk::analytics
