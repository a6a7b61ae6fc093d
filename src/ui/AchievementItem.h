#pragma once

#include <functional>

#include "platform/Component.h"

class AchievementCtrl;
class GameObject;
class Label;
class MarketButton;
class MarketSlider;

// One row of the achievements panel: the tier it shows (the first one not claimed yet), the
// progress towards it, its gems and the claim button, or the completed mark once every tier
// is claimed.
//
// Template fields: refs "title", "reward_text", "progress_text" (Labels), "slider" (a
// MarketSlider), "rewardBtn" (a MarketButton), "completeObj" (an object).
class AchievementItem : public Component {
public:
    Label* title = nullptr;
    Label* reward_text = nullptr;
    Label* progress_text = nullptr;
    MarketSlider* slider = nullptr;
    MarketButton* rewardBtn = nullptr;
    GameObject* completeObj = nullptr;
    // The achievement shown.
    int id = -1;
    // The tier the claim button pays.
    int rewardIndex = 0;
    // Run after a claim went through, so that the panel puts its rows in order again.
    std::function<void()> OnClaimed;

    void Deserialize(FieldReader& fields) override;

    // Shows achievement `achievement` and hooks the claim button.
    void Setup(int achievement);
    // Fills the row from `achievements`; answers the state of the tier shown.
    int RefreshItem(const AchievementCtrl& achievements);
    // The claim button: the tier's gems, once, and a burst of gems over the row.
    void ClickGetReward();
};
