#pragma once

#include "ui/MarketMenu.h"

class CanvasGroup;
class Label;

// The resting interface over the market: the bottom bar of buttons, the top area and the
// booster areas. It is never opened through the menu manager: it leaves when another menu
// opens and comes back when that menu closes. Every frame it refreshes the video multiplier
// marker, and that refresh is what switches the video doubling of the earnings on and off.
//
// Template fields: those of MarketMenu; refs "_bottomButtonsArea", "_prestigeArea",
// "_boostersArea", "_boostersTimersArea", "_codiZoneArea" (CanvasGroups), the buttons
// "_shopButton", "_toolsButton", "_multiplyButton", "_settingsButton", "_financialAidButton"
// (MarketButtons), "_multiplierMarkerActive", "_multiplierMarkerInactive" (objects) and
// "_multiplierTimeLeftLabel" (a Label).
class MainMenu : public MarketMenu {
public:
    // Where the bottom bar starts before it rises kBottomRise units into place, and where the
    // top area stands.
    static constexpr float kBottomStartY = 50.0f;
    static constexpr float kBottomRise = 100.0f;
    static constexpr float kTopY = 100.0f;

    CanvasGroup* _bottomButtonsArea = nullptr;
    CanvasGroup* _prestigeArea = nullptr;
    CanvasGroup* _boostersArea = nullptr;
    CanvasGroup* _boostersTimersArea = nullptr;
    CanvasGroup* _codiZoneArea = nullptr;
    MarketButton* _shopButton = nullptr;
    MarketButton* _toolsButton = nullptr;
    MarketButton* _multiplyButton = nullptr;
    MarketButton* _settingsButton = nullptr;
    MarketButton* _financialAidButton = nullptr;
    GameObject* _multiplierMarkerActive = nullptr;
    GameObject* _multiplierMarkerInactive = nullptr;
    Label* _multiplierTimeLeftLabel = nullptr;

    void Deserialize(FieldReader& fields) override;
    // The buttons open their menus while the main menu is up.
    void OnEnable() override;
    void OnDisable() override;
    // Plays the show animation and refreshes the multiplier marker.
    void InitializeInternal() override;
    // Every frame, from the menu manager.
    void Tick();
    // The marker and the time left of the video boost; the doubling follows it.
    void RefreshMultiplierButton();

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    int _shownSecondsLeft = -1;
    UiEvent<>::ListenerId _shopListener = 0;
    UiEvent<>::ListenerId _settingsListener = 0;
};
