/*
 * Passes requests to the host by method name and keeps the action to run when the host reports
 * success. Awake binds the host bridge; a request made before that still stores its action but
 * sends nothing. Answers enter through ReceiveMessage: a video answer runs the one waiting action,
 * a purchase answer looks its action up by product.
 */
#include "meta/GameSDK.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"

GameSDK* GameSDK::_instance = nullptr;

GameSDK::~GameSDK() {
    // A duplicate that removed itself in Awake was not the instance, so its end must leave the
    // pointer to the survivor alone.
    if (_instance == this) _instance = nullptr;
}

void GameSDK::Awake() {
    // A second copy removes itself before it touches the host; an instance already marked
    // destroyed does not block its successor.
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

bool GameSDK::ReceiveMessage(std::string_view method, std::string_view argument) {
    if (method == "OnRewardVideoComplete") {
        OnRewardVideoComplete();
        return true;
    }
    if (method == "OnIAPComplete") {
        OnIAPComplete(argument);
        return true;
    }
    return false;
}

void GameSDK::ShowRewardVideo(const std::string& id, std::function<void()> adCallback) {
    // One video request waits at a time, so a newer one replaces the action. It is stored before
    // the call, so an answer arriving during the call finds it.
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
    auto waiting = std::find_if(iapCallbacks.begin(), iapCallbacks.end(),
                                [&key](const auto& purchase) { return purchase.first == key; });
    // Erasing and appending moves a repeated product to the end: asking for A, B, then A leaves B,
    // A, and an answer without a name goes to A.
    if (waiting != iapCallbacks.end()) iapCallbacks.erase(waiting);
    iapCallbacks.emplace_back(key, std::move(cb));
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
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    videoCallback = nullptr;
    if (action) {
        action();
    } else {
        Log::Warning("GameSDK: a video completed with no request waiting; ignored");
    }
}

void GameSDK::OnIAPComplete(std::string_view key) {
    auto waiting = key.empty() ? (iapCallbacks.empty() ? iapCallbacks.end() : iapCallbacks.end() - 1)
                               : std::find_if(iapCallbacks.begin(), iapCallbacks.end(),
                                              [key](const auto& purchase) { return purchase.first == key; });
    if (waiting == iapCallbacks.end()) {
        Log::Warning("GameSDK: a purchase of \"", key, "\" completed with no request waiting; ignored");
        return;
    }
    // The action may ask for another purchase and change the list, so the entry is moved out and
    // erased before it runs.
    auto action = std::move(waiting->second);
    iapCallbacks.erase(waiting);
    if (action) action();
}
