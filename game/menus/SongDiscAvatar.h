#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"

namespace game {

// Picks a song's disc picture: the picture of the first key that the song id contains, else the
// first picture. The last one created answers for the scene.
class SongDiscAvatar : public engine::Component {
public:
    static inline engine::Ref<SongDiscAvatar> Instance;

    std::vector<std::string> discKeys;
    std::vector<std::shared_ptr<engine::Sprite>> discSprites;  // parallel to discKeys; [0] is the fallback

    static void Fields(engine::FieldList<SongDiscAvatar>& f) {
        f("discKeys", &SongDiscAvatar::discKeys)("discSprites", &SongDiscAvatar::discSprites);
    }

    void Awake() override { Instance = this; }
    std::shared_ptr<engine::Sprite> getAvatar(std::string_view id) const;
};

}  // namespace game
