// Scenes and prefabs: the document reader with every game component registered. The same bytes
// are also the prefab "fuzz/self", so a document can name itself or be named by others.
#include "FuzzSupport.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::headlessEngine();
    const std::string_view text = fuzz::view(data, size);
    fuzz::writeFile(fuzz::contentDir() / "fuzz" / "self.prefab", text);
    engine::Resources::UnloadAll();
    auto objects = engine::ObjectDocument::read(text, "fuzz/self.prefab");
    engine::Resources::UnloadAll();
    return 0;
}
