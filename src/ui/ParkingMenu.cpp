/*
 * Shows one parking lot through three displayers, each of which draws its own area. AssociateWith
 * attaches the button handlers and hands the lot to every displayer, and Update then refreshes
 * them each frame while the menu is subscribed to its events. Unsubscribing detaches the handlers
 * and forgets the lot, so AssociateWith has to run again before the next opening.
 */
#include "ui/ParkingMenu.h"

#include "common/LocalizedText.h"
#include "core/MarketView.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "simulation/ParkingVisualModel.h"
#include "ui/ParkingCurrentLevelDisplayer.h"
#include "ui/ParkingResearchDisplayer.h"
#include "ui/ParkingUpgradeDisplayer.h"
#include "ui/UIAnimations.h"

void ParkingMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_currentLevelArea", _currentLevelArea);
    fields.ReadRef("_upgradeArea", _upgradeArea);
    fields.ReadRef("_researchArea", _researchArea);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_currentLevelDisplayer", _currentLevelDisplayer);
    fields.ReadRef("_upgradeDisplayer", _upgradeDisplayer);
    fields.ReadRef("_parkingResearch", _parkingResearch);
}

void ParkingMenu::AssociateWith(ParkingVisualModel& parking) {
    // Closing detached the handlers, so each showing attaches them again. Calling this twice does
    // no harm, as AttachHandler drops the former listener first.
    InitializeInternal();
    Parking = &parking;
    if (_titleLabel) _titleLabel->text = LocalizedText(parking.id, "SHOPS");
    if (_currentLevelDisplayer) _currentLevelDisplayer->ShowInternal(parking);
    if (_upgradeDisplayer) _upgradeDisplayer->Show(parking);
    // Passed as a pointer, because this displayer also accepts null, which hides its row.
    if (_parkingResearch) _parkingResearch->Show(&parking);
}

void ParkingMenu::InitializeInternal() {
    if (_upgradeDisplayer) _upgradeDisplayer->AttachHandler();
    if (_parkingResearch) _parkingResearch->AttachHandler();
}

void ParkingMenu::Update(float) {
    // Only while open: a closing menu's lot may already have been replaced by the bigger one.
    if (!IsSubscribedToEvents) return;
    // Each displayer is optional: a template that leaves one out still has the others refreshed.
    if (_upgradeDisplayer) _upgradeDisplayer->Refresh();
    if (_currentLevelDisplayer) _currentLevelDisplayer->Refresh();
    if (_parkingResearch) _parkingResearch->Refresh();
}

std::vector<CanvasGroup*> ParkingMenu::BodyGroups() const {
    // Shared by the show and hide animations so that both move the same areas, with the header
    // passed apart. An unset area goes into the list as null.
    return {_currentLevelArea, _upgradeArea, _researchArea};
}

Sequence& ParkingMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, BodyGroups(), duration);
}

Sequence& ParkingMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, BodyGroups(), duration);
}

void ParkingMenu::SubscribeToEventsInternal() {
    if (_upgradeDisplayer) _upgradeDisplayer->OnUpgradedAction = [this] { OnLevelUpgraded(); };
}

void ParkingMenu::UnSubscribeToEventsInternal() {
    if (_upgradeDisplayer) {
        _upgradeDisplayer->OnUpgradedAction = nullptr;
        _upgradeDisplayer->DetachHandler();
    }
    if (_parkingResearch) _parkingResearch->DetachHandler();
    // The menu does not own the lot, so the pointer is dropped here and can't outlive it while the
    // menu is closed.
    Parking = nullptr;
}

void ParkingMenu::OnLevelUpgraded() {
    const MarketView* view = MarketView::Current();
    if (view && view->_parkingVisualModel && _currentLevelDisplayer)
        _currentLevelDisplayer->ShowInternal(*view->_parkingVisualModel);
}
