#pragma once

#include "ui/MarketMenu.h"

class CanvasGroup;
class GameObject;
class Label;
class MarketButton;
class MarketSlider;

// The current mission: what it asks, how far the player is, what it pays and the claim. The
// reward is the one fixed when the panel opened; the progress follows the game while it shows.
// A claim pays once and, after a short pause, the panel shows the next mission.
//
// Template fields: those of MarketMenu; refs "_header", "_body" (CanvasGroups), "info_text",
// "process_num", "reward_num" (Labels), "_progress" (a MarketSlider), "getRewardBtn" (a
// MarketButton), "icon_money", "icon_gems" (objects).
class MissionMenu : public MarketMenu {
public:
    CanvasGroup* _header = nullptr;
    CanvasGroup* _body = nullptr;
    Label* info_text = nullptr;
    Label* process_num = nullptr;
    Label* reward_num = nullptr;
    MarketSlider* _progress = nullptr;
    MarketButton* getRewardBtn = nullptr;
    GameObject* icon_money = nullptr;
    GameObject* icon_gems = nullptr;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;

    // Fixes the reward of the current mission and fills the panel, as it opens.
    void ShowContent();
    // The claim button's handler, for the life of the game.
    void InitializeInternal() override;
    // Fills every text, the bar, the icons and the claim button from the missions.
    void Refresh();

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    void OnClaim();

    // Between a claim and the next mission: the panel still shows the mission just paid.
    bool _claiming = false;
};
