#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

class HostBridge;

// The game's only door to the host: rewarded videos, the banner, the rating prompt, push
// notifications and store purchases. Requests are fire-and-forget; the host answers a
// success by sending "OnRewardVideoComplete" or "OnIAPComplete" to this object. There is
// no failure answer: a cancelled video never calls back.
class GameSDK : public Component {
public:
    static GameSDK* _instance;

    ~GameSDK() override;
    void Awake() override;
    bool ReceiveMessage(std::string_view method, std::string_view argument) override;

    // Asks for rewarded video `id`; `adCallback` grants the reward when it completes.
    void ShowRewardVideo(const std::string& id, std::function<void()> adCallback);
    void ShowBanner(const std::string& id);
    void ShowRateGame();
    // Asks the store for product `key`; `cb` credits it when the purchase completes.
    void IAP(const std::string& key, std::function<void()> cb);
    void SetDelayPush(int time, int interval, const std::string& text);
    void UploadData(const std::string& tag);

    void OnRewardVideoComplete();
    void OnIAPComplete();

    std::function<void()> videoCallback;
    std::function<void()> iapCallback;

private:
    HostBridge* androidCall = nullptr;
};
