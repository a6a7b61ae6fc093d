#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

class ButtonPriceReactive;
class ParkingVisualModel;

// The row of the parking menu that buys the next, bigger lot. A bought lot closes the menu at once, and the
// new lot is built as the menu closes; it counts for the parking upgrade achievement.
//
// Template fields: ref "_upgradeButton" (ButtonPriceReactive).
class ParkingUpgradeDisplayer : public Component {
public:
    // The button's object name, which the tutorial and the tests look for.
    static constexpr const char* kButtonName = "UpgradeParkingButton";
    // The achievements' index of a bigger lot bought.
    static constexpr int kUpgradeAchievement = 6;

    ButtonPriceReactive* _upgradeButton = nullptr;
    // Set while the menu is open; nothing here calls it.
    std::function<void()> OnUpgradedAction;

    void Deserialize(FieldReader& fields) override;

    // Starts listening to the button (once until DetachHandler).
    void AttachHandler();
    void DetachHandler();
    // Shows the upgrade price of the market's lot, `lot` now.
    void Show(ParkingVisualModel& lot);
    // The button's look and usability for the current money.
    void Refresh();
    // The bigger lot, when the purchase goes through; then the menu closes.
    void OnUpgradeClicked();

private:
    UiEvent<>::ListenerId _clickListener = 0;
};
