#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/WeaponSelectCell.h"

namespace game {

// The weapon catalogue: a row of weapon cells with Use, ad and coin buttons, the unlocks and
// the choice in stored settings. A click selects the cell and shows its weapon on the
// character that carries the PlayerProperty marker, hiding the other weapons.
class WeaponSelect : public engine::Component {
public:
    static constexpr const char* kInUseKey = "InUseWeapon";

    std::vector<std::string> defaultWeapons;
    engine::Ref<engine::GameObject> cellContainer;
    engine::Ref<engine::GameObject> characterHolder;
    engine::Ref<engine::GameObject> useButton;
    engine::Ref<engine::GameObject> adsUnlockButton;
    engine::Ref<engine::GameObject> coinUnlockButton;
    engine::Ref<engine::Text> priceText;  // never written by this screen
    engine::Ref<engine::Text> nameText;   // never written by this screen
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<WeaponSelectCell> selectedCell;
    bool isInitialized = false;

    static void Fields(engine::FieldList<WeaponSelect>& f);
    static void RegisterActions();
    static std::string UnlockKey(const std::string& id) { return "UnlockWeapon" + id; }

    void Open();
    void Close();
    void OnPreviewUse();
    void OnPreviewUnlockWithAds();
    void OnUnlockWithCoin();
    void OnCellClick(WeaponSelectCell* cell);
    void UpdateState();
    void OnWeaponUse(WeaponSelectCell* cell);
    // With no cell, the selected one.
    void OnCellUnlock(WeaponSelectCell* cell, bool use);
    engine::GameObject* GetWeapon() const;

private:
    void InitView();
    void OnWeaponAdRewarded();
    std::vector<WeaponSelectCell*> activeCells() const;
    std::string firstCellId() const;
};

}  // namespace game
