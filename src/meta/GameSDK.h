#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

class HostBridge;

// The game's only door to the host: rewarded videos, the banner, the rating prompt, push
// notifications and store purchases. Requests are fire-and-forget; the host answers a
// success by sending "OnRewardVideoComplete" or "OnIAPComplete" to this object. There is
// no failure answer: a cancelled video never calls back.
//
// A purchase is paid for with real money, so its success credits the product the store
// confirmed, named in the answer: every product asked for keeps its own waiting action until
// the store answers for it. A host that names no product answers for the latest request.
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
    // Asks the store for product `key`; `cb` credits it when the store confirms that product
    // (a second request for the same product replaces its action).
    void IAP(const std::string& key, std::function<void()> cb);
    void SetDelayPush(int time, int interval, const std::string& text);
    void UploadData(const std::string& tag);

    void OnRewardVideoComplete();
    // The store confirmed product `key` (empty: the latest one asked for).
    void OnIAPComplete(std::string_view key = {});

    std::function<void()> videoCallback;
    // The purchases asked for and not yet confirmed, oldest first: product and its action.
    std::vector<std::pair<std::string, std::function<void()>>> iapCallbacks;

private:
    HostBridge* androidCall = nullptr;
};
