#pragma once

#include "meta/ParkingFeeContent.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class GameObject;
class Image;
class Label;
class MarketButton;
class MarketSlider;
class UiBurst;

// The parking manager menu, opened from the fee booth: it sells, for gems, the levels of the fee every
// arriving car pays, all at the same price up to the last level.
//
// A level bought is kept only together with its gems: the gems taken are saved first, synchronously, and the
// level is stored after them, so that the game killed at any moment never keeps a level without its price
// (at worst, killed between the two writes, the level is lost with its gems). A purchase whose save fails is
// given back.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_contentArea" (CanvasGroups), "Level_text"
// (Label), "slider" (MarketSlider), "btn_bg" (the button's Image), "btnText", "maxText" (the button's
// captions), "clickEff" (UiBurst), "upgradeButton" (MarketButton).
class ParkingManagerMenu : public MarketMenu {
public:
    // The last fee level (the one the fee stops growing at), and the gems each level costs.
    static constexpr int maxLv = ParkingFeeContent::kMaxParkingFeeLevel;
    static constexpr int cost = ParkingFeeContent::kFeeLevelGems;

    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _contentArea = nullptr;
    Label* Level_text = nullptr;
    MarketSlider* slider = nullptr;
    Image* btn_bg = nullptr;
    GameObject* btnText = nullptr;
    GameObject* maxText = nullptr;
    UiBurst* clickEff = nullptr;
    MarketButton* upgradeButton = nullptr;
    // The fee level, read once at start-up.
    int currentLv = 0;

    void Deserialize(FieldReader& fields) override;

    // Reads the stored fee level and listens to the button.
    void InitializeInternal() override;
    // The level, the bar and the button for the current gems.
    void RefreshView();
    // One fee level for `cost` gems, when below the last level and the gems suffice.
    void OnClickUpgrade();

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    static int Gems();
    // Puts the gems taken on disk; false when that failed.
    static bool SaveGems();

    UiEvent<>::ListenerId _clickListener = 0;
};
