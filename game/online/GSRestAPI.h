#pragma once
#include <functional>
#include <string>

#include "engine/render/EnumField.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "game/online/BackendRequest.h"

namespace game {

// The client of the hosted backend: POSTs a JSON text to the callback endpoint, or GETs a
// backup object from the bucket, and hands the answer on. Kept across scenes; each new one
// becomes the client everybody uses, and an earlier one lives on beside it.
class GSRestAPI : public engine::Component, public BackendCredentials {
public:
    enum class BackendStage { LIVE = 0, PREVIEW = 1 };

    static inline engine::Ref<GSRestAPI> instance;

    BackendStage stage = BackendStage::LIVE;
    bool useBackup = false;

    static void Fields(engine::FieldList<GSRestAPI>& f);

    // The URL and the method are fixed inside this call; exactly one callback follows in a
    // later frame, none once this object is destroyed.
    void GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                    std::function<void()> failCallback, std::string backupObject);

    static const char* StageName(BackendStage stage);

protected:
    void Awake() override;
};

}  // namespace game

namespace engine {
IVORAK_ENUM_FIELD(game::GSRestAPI::BackendStage, "LIVE", "PREVIEW")
}
