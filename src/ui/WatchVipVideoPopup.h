#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "ui/Popup.h"

class CarVipSystem;
class GameObject;
class Label;
class MarketButton;
class UISystem;

// The VIP car's offer: its prize (money, or gems one time in ten) for watching a video. Watching claims the
// prize and closes the pop-up; the close button declines it. Either way the car drives off, so that the next
// VIP car can come.
//
// Template fields: those of Popup; refs "_moneyArea", "_gemArea" (objects), "_moneyLabel", "_gemsLabel"
// (Labels), "_watchVideoButton" (a MarketButton).
class WatchVipVideoPopup : public Popup {
public:
    // The rewarded video's placement, and the progress reports of a claim.
    static constexpr const char* kVideoId = "B";
    static constexpr int kMission = 3;
    static constexpr int kSecondMission = 10;
    static constexpr int kAchievement = 12;

    GameObject* _moneyArea = nullptr;
    GameObject* _gemArea = nullptr;
    Label* _moneyLabel = nullptr;
    Label* _gemsLabel = nullptr;
    MarketButton* _watchVideoButton = nullptr;
    bool _hasWatchedVideo = false;
    UISystem* _uiSystem = nullptr;
    CarVipSystem* _carVipSystem = nullptr;
    bool _hasGems = false;
    double moneyTotal = 0.0;
    int gemsTotal = 0;
    // Where the car stands: the money flies up from there.
    Vector3 _vipCarPos;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // A new offer: gems or money.
    void Init(bool hasGems);
    // The money prize, shown with its unit.
    void RewardMoney(double money);
    // The gem prize.
    void RewardGems(int amount);

    void OnClickWatchVideo();
    // Declines the offer: the car leaves with nothing.
    void OnClickClose();

private:
    void OnVideoComplete(int offer);
    // Pays the prize and reports it.
    void Claim();
    // Sends the car off; once per offer.
    void ReleaseCar();

    // Counts the offers, so that a video that ends after its offer was declined pays nothing.
    int _offer = 0;
    bool _answered = true;
};
