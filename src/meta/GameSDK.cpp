#include "meta/GameSDK.h"

#include "platform/Engine.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

GameSDK* GameSDK::_instance = nullptr;

GameSDK::~GameSDK() {
    if (_instance == this) _instance = nullptr;
}

void GameSDK::Awake() {
    if (_instance && _instance != this && !_instance->gameObject()->destroyed()) {
        Engine::Current().scene().Destroy(gameObject());
        return;
    }
    _instance = this;
    Engine& engine = Engine::Current();
    GameObject* root = gameObject();
    while (root->transform().parent())
        root = root->transform().parent()->gameObject();
    engine.scene().KeepAcrossLoads(*root);
    androidCall = &engine.host();
    androidCall->Call("InitSDK", {gameObject()->name});
}

bool GameSDK::ReceiveMessage(std::string_view method, std::string_view) {
    if (method == "OnRewardVideoComplete") {
        OnRewardVideoComplete();
        return true;
    }
    if (method == "OnIAPComplete") {
        OnIAPComplete();
        return true;
    }
    return false;
}

void GameSDK::ShowRewardVideo(const std::string& id, std::function<void()> adCallback) {
    videoCallback = std::move(adCallback);
    if (androidCall) androidCall->Call("ShowRewardVideo", {id, std::string("OnRewardVideoComplete")});
}

void GameSDK::ShowBanner(const std::string& id) {
    if (androidCall) androidCall->Call("ShowBanner", {id});
}

void GameSDK::ShowRateGame() {
    if (androidCall) androidCall->Call("ShowRateGame", {});
}

void GameSDK::IAP(const std::string& key, std::function<void()> cb) {
    iapCallback = std::move(cb);
    if (androidCall) androidCall->Call("IAP", {key, std::string("OnIAPComplete")});
}

void GameSDK::SetDelayPush(int time, int interval, const std::string& text) {
    if (androidCall) androidCall->Call("SetDelayPush", {time, interval, text});
}

void GameSDK::UploadData(const std::string& tag) {
    if (androidCall) androidCall->Call("UploadData", {tag});
}

// A host may deliver the same success twice; the reward is granted once, because the
// stored action is taken out before it runs.
void GameSDK::OnRewardVideoComplete() {
    auto action = std::move(videoCallback);
    videoCallback = nullptr;
    if (action) {
        action();
    } else {
        Log::Warning("GameSDK: a video completed with no request waiting; ignored");
    }
}

void GameSDK::OnIAPComplete() {
    auto action = std::move(iapCallback);
    iapCallback = nullptr;
    if (action) {
        action();
    } else {
        Log::Warning("GameSDK: a purchase completed with no request waiting; ignored");
    }
}
