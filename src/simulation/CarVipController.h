#pragma once

#include "platform/Component.h"

class CarVipAnimator;
class GameObject;

// The VIP car's offer: once it stands at its spot and glows, a tap draws its prize (gems one time in ten,
// money otherwise) for the VIP popup to pay out.
class CarVipController : public Component {
public:
    enum class eStatus { GOING_TO_PARKING = 0, PARKING = 1, LEAVE_TO_PARKING = 2 };

    // One draw in kGemDraws, the kGemDraw one, gives gems.
    static constexpr int kGemDraws = 10;
    static constexpr int kGemDraw = 5;
    // Gems: n in [kGemBaseLeast, kGemBaseMost] times (1 + u), u within kGemSpread of 0, per market stage.
    static constexpr int kGemBaseLeast = 10;
    static constexpr int kGemBaseMost = 19;
    static constexpr float kGemSpread = 0.5f;
    // Money: five minutes of income.
    static constexpr double kMoneyMinutes = 5.0;

    void Deserialize(FieldReader& fields) override;
    void Start() override;

    void OnClickEvent();
    void ShowGlow();
    void HideGlow();
    bool HasBeenClicked() const { return _hasBeenClicked; }

    // The prizes of a tap, for the popup.
    int RewardGems() const { return _rewardGems; }
    double RewardMoney() const { return _rewardMoney; }

    eStatus _Status = eStatus::GOING_TO_PARKING;
    bool HasGemAsReward = false;
    GameObject* _glowParticle = nullptr;
    CarVipAnimator* _carAnimator = nullptr;
    GameObject* poptips = nullptr;
    bool _hasBeenClick = false;

private:
    bool _hasBeenClicked = false;
    int _rewardGems = 0;
    double _rewardMoney = 0.0;
};
