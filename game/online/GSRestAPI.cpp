/*
 * Runs backend requests as routines on a component that survives scene loads. Awake publishes the
 * newest instance for callers to use, and GetRequest passes its arguments on to the common request
 * routine.
 */
#include "game/online/GSRestAPI.h"

#include "engine/scene/GameObject.h"
#include "game/online/BackendRequest.h"

namespace game {

void GSRestAPI::Fields(engine::FieldList<GSRestAPI>& f) { f("stage", &GSRestAPI::stage); }

const char* GSRestAPI::StageName(BackendStage stage) { return stage == BackendStage::PREVIEW ? "PREVIEW" : "LIVE"; }

void GSRestAPI::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = engine::Ref<GSRestAPI>(this);
}

void GSRestAPI::GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                           std::function<void()> failCallback, std::string backupObject) {
    // The endpoint is chosen from stage at the moment of the call, so changing stage later affects
    // only later requests.
    StartRoutine(BackendRequest::SendRequestRoutine(endpoint(StageName(stage)), useBackup, std::move(json),
                                                    std::move(successCallback), std::move(failCallback),
                                                    std::move(backupObject), this));
}

}  // namespace game
