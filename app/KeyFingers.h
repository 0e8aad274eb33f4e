#pragma once

namespace app {

// The keyboard as fingers on a desktop, where the mouse is only one: D, F, J and K land a touch
// on the four lanes of the song being played, at the lane's hit line, held while the key is
// held. The game reads them as the touches they are; outside a song the keys touch nothing.
void installKeyFingers();

}  // namespace app
