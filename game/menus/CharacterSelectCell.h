#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/AssetField.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class CharacterSelect;

// One cell of a selection catalogue: an id (the preview's resource name and the suffix of its
// stored keys), a price, texts for the catalogue's labels, and three marks for locked,
// selected and in use. Clicking it asks its catalogue for its preview.
class CharacterSelectCell : public engine::Component {
public:
    engine::Ref<CharacterSelect> catalogue;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> lockMark;
    engine::Ref<engine::GameObject> selectMark;
    engine::Ref<engine::GameObject> activeMark;
    std::string characterModel;
    std::shared_ptr<engine::Sprite> sprite;  // when set, shown in image as the cell starts
    int32_t price = 0;                       // 0 or less: unlocked by an ad; above 0: the coin button
    std::string displayName;
    std::string description;
    bool isLocked = false;
    bool isSelected = false;
    bool isInUse = false;

    static void Fields(engine::FieldList<CharacterSelectCell>& f);
    static void RegisterActions();

    void Start() override;

    void OnClick();
    void UpdateStatus(bool locked, bool selected, bool inUse);
    // Shows each mark while its state holds (a missing mark is skipped); the weapon cells too.
    static void ShowMarks(const engine::Ref<engine::GameObject>& lock, const engine::Ref<engine::GameObject>& select,
                          const engine::Ref<engine::GameObject>& active, bool locked, bool selected, bool inUse);
    void Init(CharacterSelect* owner, std::shared_ptr<engine::Sprite> picture, std::string id);
    const std::string& GetName() const { return characterModel; }
};

}  // namespace game
