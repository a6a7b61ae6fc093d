#pragma once

#include "platform/Math.h"
#include "ui/MarketMenu.h"

class ButtonPriceReactive;
class CanvasGroup;
class GameObject;
class Label;

// The offer of what the market earned while the game was closed. The player may double it
// by watching a video or triple it for gems (one multiplier at most, whichever comes first),
// then takes it with "continue" (or the device's back key), or closes the menu with its back
// button for half of an unmultiplied offer.
//
// The offer is credited once. The save made when the video is asked for already holds the
// plain amount, so a game killed during the video keeps it; the doubling adds the rest.
//
// Template fields: those of MarketMenu; refs "_header", "_body" (CanvasGroups), "_x2Frame",
// "_x3Frame", "_videoButton", "_premiumButton", "_normalUserWidget" (objects), the labels
// "_moneyEarnedLabel", "_moneyUnitLabel", "_premiumAmountLabel", "_premiumLabel",
// "_incomeNormalTimeLabel", "_incomeMaxTimeLabel", "_multipliedLabel", "_premiumReactive"
// (ButtonPriceReactive) and "_continueButton" (MarketButton).
class WelcomeBackMenu : public MarketMenu {
public:
    // The rewarded video's placement.
    static constexpr const char* kVideoId = "A";
    // The achievements' index of earnings doubled by video.
    static constexpr int kVideoAchievement = 13;
    // The offer grows for at most this many hours.
    static constexpr int kMaxHours = 6;

    CanvasGroup* _header = nullptr;
    CanvasGroup* _body = nullptr;
    GameObject* _x2Frame = nullptr;
    GameObject* _x3Frame = nullptr;
    Label* _moneyEarnedLabel = nullptr;
    Label* _moneyUnitLabel = nullptr;
    GameObject* _videoButton = nullptr;
    ButtonPriceReactive* _premiumReactive = nullptr;
    GameObject* _premiumButton = nullptr;
    Label* _premiumAmountLabel = nullptr;
    Label* _premiumLabel = nullptr;
    Label* _incomeNormalTimeLabel = nullptr;
    Label* _incomeMaxTimeLabel = nullptr;
    Label* _multipliedLabel = nullptr;
    GameObject* _normalUserWidget = nullptr;
    MarketButton* _continueButton = nullptr;
    int _videoStartTimestamp = 0;
    int _timeLapsed = 0;
    // The amount offered, multipliers included.
    double _moneyEarned = 0.0;
    bool _firstMultiplierBought = false;
    bool _secondMultiplierBought = false;
    double _oldMoney = 0.0;
    Color _moneyEarnedBasicColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color _moneyUnitBasicColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color _moneyEarnedMultipliedColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color _moneyUnitMultipliedColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color _goldLabelColor{1.0f, 0.85f, 0.2f, 1.0f};
    Color _brownLabelColor{1.0f, 0.85f, 0.2f, 1.0f};
    bool isMultiply = false;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Each time the offer is shown: a fresh offer, both multipliers available.
    void InitializeInternal() override;
    void GetFocus() override;
    // Takes the offer as "continue" does.
    void OnNativeBackButtonClick() override;
    // Half an unmultiplied offer (all of a multiplied one), then as "continue".
    void OnBackButtonClicked() override;

    void Refresh();
    // Saves (with the plain offer already credited) and asks for the video.
    void OnMultiplyButtonClick();
    // The video's reward: twice the offer, unless a multiplier was applied.
    void FirstMultiplyEarnings();
    // Three times the offer for the gems, unless a multiplier was applied.
    void SecondMultiplyEarnings();
    // Closes the menu and credits the offer, once.
    void OnContinueButtonClick();

    // What of this offer is in the till already.
    double creditedMoney() const { return _credited; }

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    // Brings the money credited from this offer up to `amount`, and saves.
    void CreditUpTo(double amount);
    // The close can start now (a running transition drops it, and the player taps again).
    bool CanClose() const;
    void Close();
    bool AnyMultiplier() const { return _firstMultiplierBought || _secondMultiplierBought; }

    double _credited = 0.0;
    bool _closed = false;
};
