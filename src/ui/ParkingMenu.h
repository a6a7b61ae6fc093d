#pragma once

#include <vector>

#include "ui/MarketMenu.h"

class CanvasGroup;
class Label;
class ParkingCurrentLevelDisplayer;
class ParkingResearchDisplayer;
class ParkingUpgradeDisplayer;
class ParkingVisualModel;

// The parking lot's menu: its level, spaces and occupancy, the button that buys the next bigger lot and the
// lot's research. Every frame the labels follow the lot and the buttons the money.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_currentLevelArea", "_upgradeArea",
// "_researchArea" (CanvasGroups), "_titleLabel", and the three displayers.
class ParkingMenu : public MarketMenu {
public:
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _currentLevelArea = nullptr;
    CanvasGroup* _upgradeArea = nullptr;
    CanvasGroup* _researchArea = nullptr;
    Label* _titleLabel = nullptr;
    ParkingCurrentLevelDisplayer* _currentLevelDisplayer = nullptr;
    ParkingUpgradeDisplayer* _upgradeDisplayer = nullptr;
    ParkingResearchDisplayer* _parkingResearch = nullptr;
    // The lot shown, from AssociateWith on.
    ParkingVisualModel* Parking = nullptr;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;

    // Shows `parking` in every area, with the buttons listening until the menu closes.
    void AssociateWith(ParkingVisualModel& parking);
    // The buttons' handlers, until the next closing.
    void InitializeInternal() override;

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;

private:
    std::vector<CanvasGroup*> BodyGroups() const;
    void OnLevelUpgraded();
};
