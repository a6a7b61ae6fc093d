#pragma once

#include <string>

#include "platform/Component.h"

class Image;
class Label;
class ParkingVisualModel;

// The top area of the parking menu: the lot's name, description and level, its number of spaces and how
// full it is. The lot is replaced by a bigger one after an upgrade, so each refresh shows the market's
// current lot.
//
// Template fields: refs "_titleLabel", "_descriptionLabel", "_levelLabel", "_slotsLabel", "_productionLabel",
// "_occupancyLabel" (Labels), "_productIcon" (Image).
class ParkingCurrentLevelDisplayer : public Component {
public:
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Label* _levelLabel = nullptr;
    Label* _slotsLabel = nullptr;
    Label* _productionLabel = nullptr;
    Label* _occupancyLabel = nullptr;
    Image* _productIcon = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Every label for `lot`.
    void ShowInternal(ParkingVisualModel& lot);
    // Shows the market's current lot again (after an upgrade the bigger one).
    void Refresh();
    // The share of `total` spaces taken while `available` are free, as a whole percentage ("75%"); "0%" for
    // a lot without spaces.
    static std::string OccupancyText(int total, int available);
};
