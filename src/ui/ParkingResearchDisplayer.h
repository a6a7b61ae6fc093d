#pragma once

#include "ui/ResearchRowDisplayer.h"

class ParkingVisualModel;

// The parking lot's research row.
//
// Template fields: those of ResearchRowDisplayer.
class ParkingResearchDisplayer : public ResearchRowDisplayer {
public:
    ParkingVisualModel* _model = nullptr;

    // Starts listening to the button (once until DetachHandler).
    void AttachHandler();
    void DetachHandler();
    // The row of `lot`; nothing (the row hidden) without one.
    void Show(ParkingVisualModel* lot);
    // One research level, when the purchase goes through.
    void OnUpgradeClicked();

protected:
    bool ShowsBuiltZone() const override;

private:
    UiEvent<>::ListenerId _clickListener = 0;
};
