// Animation clips and animator controllers as the resources load them. The same bytes are both
// the clip and the controller "fuzz/self", so a controller can name itself as its clip.
#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    const std::string_view text = fuzz::view(data, size);
    fuzz::writeFile(fuzz::contentDir() / "fuzz" / "self.anim", text);
    fuzz::writeFile(fuzz::contentDir() / "fuzz" / "self.controller", text);
    engine::Resources::UnloadAll();
    engine::Resources::Load<engine::AnimationClip>("fuzz/self");
    engine::Resources::Load<engine::AnimatorController>("fuzz/self");
    engine::Resources::UnloadAll();
    return 0;
}
