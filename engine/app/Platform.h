#pragma once
#include <string_view>

namespace engine {

// What the game asks of the machine it runs on, beyond the frame loop.
class Platform {
public:
    // Hands a web address to the desktop's opener (xdg-open) and says whether it was launched.
    // Only http and https addresses are passed on; the address travels as one argument of the
    // opener, never through a shell.
    static bool openUrl(std::string_view url);
};

}  // namespace engine
