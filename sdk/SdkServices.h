#pragma once

namespace sdk {

// Sets up the stand-ins for the third-party services (ads, analytics, haptics, console,
// video) that the game reaches through their interfaces.
void InitServices();

}  // namespace sdk
