#pragma once

namespace engine {

class AudioMixer;

// Where mixed sound goes. A real device pulls blocks from the mixer on its own thread; the null
// device mixes on the main thread exactly as much as each frame lasted.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    // Output samples between mixing a sample and hearing it.
    virtual int latencyFrames() const = 0;
    // Starts pulling from the mixer; stop() returns once the mixer is no longer called.
    virtual void start(AudioMixer& mixer) = 0;
    virtual void stop() = 0;
    // Frame time passing: only the null device mixes here.
    virtual void advance(double /*seconds*/) {}
    // How far, in output samples, the present lies past the last sample mixed (the null device
    // mixes whole samples; the rest of the frame's time is mixed next frame).
    virtual double unmixedFraction() const { return 0; }
    virtual const char* name() const = 0;
};

}  // namespace engine
