#include "game/online/GSRestAPI.h"

#include "engine/scene/GameObject.h"
#include "game/online/BackendRequest.h"
#include "sdk/Services.h"

namespace game {

GSRestAPI::GSRestAPI() {
    const sdk::BackendSettings& settings = sdk::Services::settings().backend;
    apiKey = settings.apiKey;
    credentialSecret = settings.credentialSecret;
    bucketUrl = settings.bucketUrl;
    serviceDomain_ = settings.serviceDomain;
}

void GSRestAPI::Fields(engine::FieldList<GSRestAPI>& f) { f("stage", &GSRestAPI::stage); }

const char* GSRestAPI::StageName(BackendStage stage) { return stage == BackendStage::PREVIEW ? "PREVIEW" : "LIVE"; }

void GSRestAPI::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    instance = engine::Ref<GSRestAPI>(this);
}

void GSRestAPI::GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                           std::function<void()> failCallback, std::string backupObject) {
    BackendEndpoint endpoint{StageName(stage), apiKey, credentialName, credentialSecret, bucketUrl, serviceDomain_};
    StartRoutine(BackendRequest::SendRequestRoutine(std::move(endpoint), useBackup, std::move(json),
                                                    std::move(successCallback), std::move(failCallback),
                                                    std::move(backupObject), this));
}

}  // namespace game
