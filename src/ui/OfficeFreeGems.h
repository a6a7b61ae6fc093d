#pragma once

#include "ui/OfficeManagerTab.h"

class CanvasGroup;
class Image;
class Label;
class MarketButton;
class MarketSlider;

// The office's gift of gems: ready, it offers 10 to 30 gems (30 in a new game, then 10 more for
// every eight hours it waited, up to 30); taken, it counts down eight hours on the game clock.
// The amount on offer is kept under "OfficeFreeGems" and is always the amount on the label, so
// the tap grants exactly what the player reads.
//
// Template fields: refs "group" (CanvasGroup), "processBar" (MarketSlider), "diamonds" (Image),
// "info", "gemNum_label" (Labels), "rewardBtn" (MarketButton).
class OfficeFreeGems : public OfficeManagerTab {
public:
    static constexpr int cdTime = 28800;
    static constexpr int perReward = 10;
    static constexpr int maxReward = 30;
    static constexpr int kMission = 2;
    static constexpr int kAchievement = 11;

    CanvasGroup* group = nullptr;
    MarketSlider* processBar = nullptr;
    Image* diamonds = nullptr;
    Label* info = nullptr;
    Label* gemNum_label = nullptr;
    MarketButton* rewardBtn = nullptr;

    float timeCount = 0.0f;
    int rewardGems = 0;
    bool incd = false;
    bool canFix = false;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void OnEnable() override;
    void Update(float deltaTime) override;

    // The countdown while cooling down; the offer, recomputed, once ready.
    void Refresh();
    // Grants the gems on offer and starts the countdown; nothing while cooling down.
    void GetReward();
    Sequence& ShowAnimated(float duration) override;
    Sequence& HideAnimated(float duration) override;

protected:
    void InitializeInternal() override;

private:
    void ShowOffer();
    bool _bound = false;
};
