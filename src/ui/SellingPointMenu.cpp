/*
 * Binds the displayers of a shop's menu to one GeneratorModel and follows that shop while the menu
 * is open. AsssociateWith stores the model and its id and hands the model to each displayer. While
 * subscribed, the displayers' purchase callbacks redraw the current-level area, and Update looks
 * the shop up by id every frame and binds again when it finds another model object. Unsubscribing
 * drops the model and the callbacks, so a closed menu holds no pointer to a shop in `Model`.
 */
#include "ui/SellingPointMenu.h"

#include "common/LocalizedText.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "meta/TutorialController.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/SellingPointCurrentLevelDisplayer.h"
#include "ui/SellingPointHireEmployeesDisplayer.h"
#include "ui/SellingPointUpgradeDisplayer.h"
#include "ui/UIAnimations.h"

namespace {

// The tutorial looks at its level-up step this long after the fruit shop's menu opens.
constexpr float kTutorialCheckDelay = 0.2f;
constexpr const char* kTutorialShop = "FRUIT";

} // namespace

void SellingPointMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_currentLevelArea", _currentLevelArea);
    fields.ReadRef("_upgradeArea", _upgradeArea);
    fields.ReadRef("_hireEmployeeArea", _hireEmployeeArea);
    fields.ReadRef("_productListArea", _productListArea);
    fields.ReadRef("_researchArea", _researchArea);
    fields.ReadRef("_footerArea", _footerArea);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_currentLevelDisplayer", _currentLevelDisplayer);
    fields.ReadRef("_upgradeDisplayer", _upgradeDisplayer);
    fields.ReadRef("_personalDisplayer", _personalDisplayer);
    fields.ReadRef("_researchDisplayer", _researchDisplayer);
}

// Runs when the menu is given a shop and again from FollowTheZonesModel when the shop's model was
// replaced. The id is copied because it has to outlast the model: it is the key by which the next
// one is found.
void SellingPointMenu::AsssociateWith(GeneratorModel& generator) {
    Model = &generator;
    _zone = generator.id;
    if (_titleLabel) _titleLabel->text = LocalizedText(generator.id, "SHOPS");
    if (_currentLevelDisplayer) _currentLevelDisplayer->ShowInternal(generator);
    if (_upgradeDisplayer) _upgradeDisplayer->Show(generator);
    if (_personalDisplayer) _personalDisplayer->Show(generator);
    if (_researchDisplayer) _researchDisplayer->Show(&generator);
}

void SellingPointMenu::InitializeInternal() {
    if (_upgradeDisplayer) _upgradeDisplayer->Initialize();
    if (_personalDisplayer) _personalDisplayer->Initialize();
    if (_researchDisplayer) _researchDisplayer->Initialize();
}

void SellingPointMenu::OnEnable() {
    // The menu manager subscribes just before it activates the menu; subscribing again would
    // forget the shop.
    if (!IsSubscribedToEvents) SubscribeToEvents();
    TutorialController* tutorial = TutorialController::_instance;
    // Needs Model to be set already, so the shop has to be associated before the menu is
    // activated; without a model the check is skipped.
    if (tutorial && !tutorial->isGuideOver() && Model && Model->id == kTutorialShop) {
        tutorial->CheckGuide(GuideStep::ClickUpgrade, kTutorialCheckDelay);
    }
}

void SellingPointMenu::OnDisable() {
    UnSubscribeToEvents();
}

void SellingPointMenu::Update(float) {
    // Only while open: a closing menu may already have lost its shop to the shop's new look.
    if (!IsSubscribedToEvents) return;
    // Comes before the refreshes, so that after a new binding they work on the model just found
    // and not on the one it replaced.
    FollowTheZonesModel();
    if (_upgradeDisplayer) _upgradeDisplayer->Refresh();
    if (_personalDisplayer) _personalDisplayer->Refresh();
    if (_researchDisplayer) _researchDisplayer->Refresh();
}

// Showing and hiding share this list, so what fades in is also what goes out. The header is
// missing from it because the animations take it as an argument of its own.
std::vector<CanvasGroup*> SellingPointMenu::BodyGroups() const {
    return {_currentLevelArea, _upgradeArea, _hireEmployeeArea, _productListArea, _researchArea, _footerArea};
}

Sequence& SellingPointMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, BodyGroups(), duration);
}

Sequence& SellingPointMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, BodyGroups(), duration);
}

void SellingPointMenu::SubscribeToEventsInternal() {
    // This callback and the next are single slots, filled by assignment and emptied with nullptr.
    // OnPurchased holds a list of listeners, so the handle is kept to remove just this one later.
    if (_upgradeDisplayer) _upgradeDisplayer->OnUpgradedAction = [this] { OnLevelUpgraded(); };
    if (_personalDisplayer) _personalDisplayer->OnPersonalHiredAction = [this] { OnPersonalHired(); };
    if (_researchDisplayer) {
        _researchListener = _researchDisplayer->OnPurchased.AddListener([this] { OnResearchPurchased(); },
                                                                        gameObject()->LifetimeToken());
    }
}

void SellingPointMenu::UnSubscribeToEventsInternal() {
    // `_zone` keeps its id, so the lookup could still find the shop; it is the subscription check
    // in Update that stops a closed menu from binding to it again.
    Model = nullptr;
    if (_upgradeDisplayer) _upgradeDisplayer->OnUpgradedAction = nullptr;
    if (_personalDisplayer) _personalDisplayer->OnPersonalHiredAction = nullptr;
    if (_researchDisplayer) _researchDisplayer->OnPurchased.RemoveListener(_researchListener);
}

void SellingPointMenu::OnLevelUpgraded() {
    // A purchase can leave the displayer with another model than the menu's. Taking it over here
    // lets the redraw below show the new numbers at once, instead of waiting for the next Update.
    // The hire and research callbacks do the same with their own displayers.
    if (_upgradeDisplayer && _upgradeDisplayer->_model) Model = _upgradeDisplayer->_model;
    RefreshCurrentLevel();
}

void SellingPointMenu::OnPersonalHired() {
    if (_personalDisplayer && _personalDisplayer->_model) Model = _personalDisplayer->_model;
    RefreshCurrentLevel();
}

void SellingPointMenu::OnResearchPurchased() {
    if (_researchDisplayer && _researchDisplayer->_model) Model = _researchDisplayer->_model;
    RefreshCurrentLevel();
}

void SellingPointMenu::FollowTheZonesModel() {
    // The old model goes at the end of the frame that built the new look, so it is never read after that.
    const MarketView* view = MarketView::Current();
    // Null without a view, without a stored id or when the shop isn't found; the menu then stays
    // with the model it has.
    GeneratorModel* current = view && !_zone.empty() ? view->FindModel(_zone) : nullptr;
    // Compares addresses, so the full refill of all displayers happens only when the object
    // changed and not every frame.
    if (current && current != Model) AsssociateWith(*current);
}

void SellingPointMenu::RefreshCurrentLevel() {
    // Model is null once the menu has unsubscribed, and a late callback then draws nothing.
    if (Model && _currentLevelDisplayer) _currentLevelDisplayer->ShowInternal(*Model);
}
