#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

// One line with the stored best of a key (a song id or "week-" + n), hidden while that best
// is 0. The key is kept before the label may hide itself, so its own start, once shown again,
// refreshes with the latest key.
class HighScore : public engine::Component {
public:
    std::string key;

    static void Fields(engine::FieldList<HighScore>& f) { f("key", &HighScore::key); }

    void RefreshInfo(const std::string& key);

    void Start() override;
};

}  // namespace game
