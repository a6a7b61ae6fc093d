/*
 * Writes the parking lot's texts, slot counts and occupancy to the labels. Refresh fetches the
 * market's current lot and passes it to ShowInternal, which keeps no pointer to it; without a
 * market or a lot the labels stay as they were.
 */
#include "ui/ParkingCurrentLevelDisplayer.h"

#include <cmath>

#include "common/LocalizedText.h"
#include "core/MarketView.h"
#include "platform/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "simulation/ParkingVisualModel.h"
#include "ui/TextFormat.h"

namespace {

void SetText(Label* label, const std::string& text) {
    // Writes only a changed text, which makes frequent refreshes cheap.
    if (label && label->text != text) label->text = text;
}

// Only the letters a to z change; digits, underscores and other bytes pass through.
std::string Upper(std::string text) {
    for (char& letter : text) {
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    }
    return text;
}

} // namespace

void ParkingCurrentLevelDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_levelLabel", _levelLabel);
    fields.ReadRef("_slotsLabel", _slotsLabel);
    fields.ReadRef("_productionLabel", _productionLabel);
    fields.ReadRef("_occupancyLabel", _occupancyLabel);
    fields.ReadRef("_productIcon", _productIcon);
}

void ParkingCurrentLevelDisplayer::ShowInternal(ParkingVisualModel& lot) {
    // The id in capitals is the text key: an id "lot_a" gives "LOT_A" for the title and
    // "LOT_A_DESCRIPTION" for the description.
    const std::string key = Upper(lot.id);
    SetText(_titleLabel, LocalizedText(key, "SHOPS"));
    SetText(_descriptionLabel, LocalizedText(key + "_DESCRIPTION", "SHOPS"));
    SetText(_levelLabel, std::to_string(lot.level));
    const int total = lot.GetTotalParkingSlots();
    // The production figure is the number of slots itself, put into the per-minute text.
    SetText(_productionLabel, TextFormat::Format(LocalizedText("CM_PER_MIN", "COMMON"), {total}));
    SetText(_occupancyLabel, OccupancyText(total, lot.GetAvailableSlots()));
    if (_productIcon && _productIcon->sprite != ParkingVisualModel::kIconName)
        _productIcon->sprite = ParkingVisualModel::kIconName;
    SetText(_slotsLabel, std::to_string(total));
}

void ParkingCurrentLevelDisplayer::Refresh() {
    // Only the market's lot is read: the one shown last may have been replaced and destroyed.
    const MarketView* view = MarketView::Current();
    if (view && view->_parkingVisualModel) ShowInternal(*view->_parkingVisualModel);
}

std::string ParkingCurrentLevelDisplayer::OccupancyText(int total, int available) {
    // Also keeps the division below from dividing by zero.
    if (total <= 0) return "0%";
    // One minus the free share, times 100. With 8 slots and 2 free this is (1 - 0.125 * 2) * 100 =
    // 75. With 3 slots and 1 free it is about 66.67, which rounds to "67%".
    const float occupancy =
        (1.0f - (1.0f / static_cast<float>(total)) * static_cast<float>(available)) * 100.0f;
    return std::to_string(std::lround(occupancy)) + "%";
}
