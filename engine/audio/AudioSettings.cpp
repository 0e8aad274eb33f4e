/*
 * Answers clock and rate questions from whichever mixer is current, or with zero when there is
 * none.
 */
#include "engine/audio/AudioSettings.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

double AudioSettings::dspTime() {
    AudioMixer* m = AudioMixer::current();
    return m ? m->dspTime() : 0.0;
}

int AudioSettings::outputSampleRate() {
    AudioMixer* m = AudioMixer::current();
    return m ? m->outputRate() : 0;
}

}  // namespace engine
