#pragma once

namespace engine {

// Facts about the running mixer.
class AudioSettings {
public:
    // Seconds of sound mixed since the output opened: the clock scheduled end times use.
    // It moves in whole blocks and runs ahead of what is heard by the device latency.
    static double dspTime();
    // Output samples per second; 0 with no mixer running.
    static int outputSampleRate();
};

}  // namespace engine
