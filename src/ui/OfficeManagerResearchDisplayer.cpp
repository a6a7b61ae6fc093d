/*
 * Binds a research row to one shop's model and buys levels for it. Show stores the model and hands
 * the row its facts along with a function that quotes the price. A click buys through the market,
 * shows the row again from the updated model and only then reports the purchase, the mission and
 * the achievement.
 */
#include "ui/OfficeManagerResearchDisplayer.h"

#include <string>

#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "platform/GameObject.h"
#include "ui/MarketButton.h"

void OfficeManagerResearchDisplayer::Initialize() {
    if (_upgradeButton) {
        // Each call adds another handler, so a second one would make a single click buy twice.
        _upgradeButton->onClick.AddListener([this] { OnUpgradeClicked(); }, gameObject()->LifetimeToken());
    }
}

void OfficeManagerResearchDisplayer::Show(GeneratorModel* model) {
    _model = model;
    if (!model) {
        HideRow();
        return;
    }
    const std::string id = model->id;
    // The quote function holds a copy of the id, not the model, and looks the market up on each
    // call. It therefore stays usable when the model is replaced, and gives an empty quote without
    // a market.
    ShowRow(FactsOf(*model, model->level() >= 1), [id] {
        const MarketView* view = MarketView::Current();
        return view ? view->QuoteResearch(id) : PurchaseQuote{};
    });
}

bool OfficeManagerResearchDisplayer::ShowsBuiltZone() const {
    return _model && _model->level() >= 1;
}

void OfficeManagerResearchDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketView::Current();
    if (!_model || !view) return;
    // A refused purchase ends here, so neither the mission nor the achievement advances.
    if (!view->LevelUpResearch(_model->id)) return;
    Show(view->FindModel(_model->id));
    OnPurchased.Invoke();
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kResearchMission);
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kResearchAchievement, AchievementCtrl::kAddOne);
}
