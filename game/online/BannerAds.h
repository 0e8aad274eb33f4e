#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/online/BannerData.h"

namespace game {

// A cross-promotion widget: shows the picture, background and text of the banner the backend
// lists under its id, and opens the banner's link when tapped. The first widget allowed to
// ask requests the list once a run; every widget picks from it once it is there.
class BannerAds : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    std::string id;
    std::string url;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;
    bool requestBanners = false;
    bool isDone = false;
    std::string gameId;

    // The run's list (none until an answer held one), whether the request went out, and the
    // week promotions derived from the list.
    static inline std::optional<std::vector<BannerData>> banners;
    static inline bool requested = false;
    static inline std::vector<BannerData> weekBanners;
    // A fresh run, for tests.
    static void ResetForTests();

    static void Fields(engine::FieldList<BannerAds>& f);

    void SetData(const BannerData& data);
    void OnClick();

    // The class's answer handler: keeps the list and derives the week promotions.
    static void OnBannerList(std::optional<BannerDataList> list);

protected:
    void Start() override;
    void Update() override;

private:
    static void RecomputeWeekBanners();
    const BannerData* Pick() const;
    void OnPicture(bool ok, int setDataCall);
    void OnBackground(bool ok, int setDataCall);

    // Counts SetData calls: a picture downloaded for an earlier one is not shown.
    int setDataCalls_ = 0;
};

}  // namespace game
