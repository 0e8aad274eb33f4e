#pragma once
#include <functional>
#include <string_view>

namespace engine {

// What the game asks of the machine it runs on, beyond the frame loop.
class Platform {
public:
    // Hands a web address to the desktop's opener (xdg-open) and says whether it was launched.
    // Only http and https addresses are passed on; the address travels as one argument of the
    // opener, never through a shell.
    static bool openUrl(std::string_view url);
    // Tests only: an opener that takes the place of xdg-open for the addresses that pass the
    // check above (none restores it).
    static void SetOpenerForTests(std::function<bool(std::string_view)> opener);
};

}  // namespace engine
