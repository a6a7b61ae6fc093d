/*
 * Binds the level-up row to one shop model and turns clicks on its price button into level
 * purchases. Initialize wires handlers that act on whichever model Show stored last, so they need
 * no rewiring when the row moves to another shop. A click buys through the MarketView by the
 * model's id, binds the row again to the model the view now holds, then runs OnUpgradedAction and
 * reports the mission. Refresh leaves the button alone until Show has set a model.
 */
#include "ui/SellingPointUpgradeDisplayer.h"

#include "common/AudioSystem.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/UpgradeArrow.h"

namespace {

// The tutorial asks for the sell-back step this long after its own upgrade click.
constexpr float kTutorialNextStepDelay = 0.2f;

} // namespace

void SellingPointUpgradeDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_upgradeButton", _upgradeButton);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("blueArrow", blueArrow);
}

void SellingPointUpgradeDisplayer::OnEnable() {
    if (blueArrow) blueArrow->Rewind();
}

void SellingPointUpgradeDisplayer::Initialize() {
    if (_upgradeButton && _upgradeButton->button) {
        MarketButton* button = _upgradeButton->button;
        const auto token = gameObject()->LifetimeToken();
        // The arrow and the sound hang on the button and not on OnUpgradeClicked, so they do not
        // depend on the purchase going through, and a direct call of OnUpgradeClicked, as the
        // tutorial makes below, does not play them.
        button->extraEffect = [this] {
            if (blueArrow) blueArrow->Play();
            if (AudioSystem::_instance) AudioSystem::_instance->Play("upgrade");
        };
        button->onClick.AddListener([this] { OnUpgradeClicked(); }, token);
        button->onClickReleased.AddListener(
            [] { Log::Debug("#Input# Released upgrade button. Refreshing visuals."); }, token);
    }
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver()) {
        // Hooked only while the guide still runs. The tutorial's step buys through the same path
        // as a real click, then asks for the next step whether or not a level was bought.
        tutorial->SetCallback(GuideStep::ClickUpgrade, [this] {
            OnUpgradeClicked();
            if (TutorialController::_instance) {
                TutorialController::_instance->CheckGuide(GuideStep::ClickSellBack, kTutorialNextStepDelay);
            }
        });
    }
}

void SellingPointUpgradeDisplayer::Show(GeneratorModel& model) {
    _model = &model;
    if (_titleLabel) _titleLabel->text = LocalizedText(model.NameKey() + "_UPGRADE");
    if (_descriptionLabel) _descriptionLabel->text = LocalizedText(model.NameKey() + "_UPGRADE_DESCRIPTION");
    if (_upgradeButton) {
        if (_upgradeButton->button) _upgradeButton->button->gameObject()->name = kButtonName;
        // The quote captures a copy of the id, not the model, and looks the view up at each call,
        // so it stays valid after the shop's model is replaced. With no view it gives a default
        // PurchaseQuote.
        const std::string id = model.id;
        _upgradeButton->SetQuote([id] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteLevelUp(id) : PurchaseQuote{};
        });
    }
    Refresh();
}

void SellingPointUpgradeDisplayer::Refresh() {
    if (!_model || !_upgradeButton) return;
    if (_model->CanLevelUp()) {
        _upgradeButton->ShowAsNormal();
    } else {
        _upgradeButton->ShowAsMaxReached();
    }
    _upgradeButton->Refresh();
}

void SellingPointUpgradeDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketView::Current();
    if (!_model || !view) return;
    // A refused purchase ends here: no rebinding, no callback and no mission progress.
    if (!view->LevelUpGenerator(_model->id, false)) return;
    // The view may have given the shop a new model; the menu follows it.
    if (GeneratorModel* current = view->FindModel(_model->id)) Show(*current);
    // Runs after Show, so a listener that reads this row finds _model already on the current
    // model.
    if (OnUpgradedAction) OnUpgradedAction();
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kLevelUpMission);
}
