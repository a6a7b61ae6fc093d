/*
 * Fills the statistics tab when it is shown and keeps its research rows up to date afterwards.
 * ShowFigures sets the income and gives each row the shop at the same index, while Update
 * refreshes just the rows, so the income stays as it was at the last showing.
 */
#include "ui/OfficeManagerStatsTab.h"

#include "core/MarketView.h"
#include "platform/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/HudText.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/UIAnimations.h"

void OfficeManagerStatsTab::Deserialize(FieldReader& fields) {
    fields.ReadRef("_summary", _summary);
    fields.ReadRef("_productsList", _productsList);
    fields.ReadRef("_incomeLabel", _incomeLabel);
    fields.ReadRefs("_researchDisplayers", _researchDisplayers);
    fields.Read("_researchShops", _researchShops);
}

void OfficeManagerStatsTab::InitializeInternal() {
    // Initialization repeats on every opening of the menu, but each displayer adds a click handler
    // when initialized, so this part runs once.
    if (_bound) return;
    _bound = true;
    for (OfficeManagerResearchDisplayer* displayer : _researchDisplayers)
        displayer->Initialize();
}

void OfficeManagerStatsTab::ShowFigures() {
    const MarketView* view = MarketView::Current();
    if (_incomeLabel) _incomeLabel->text = HudText::PerMinute(view ? view->CalculateProfits() : 0.0);
    for (size_t i = 0; i < _researchDisplayers.size(); ++i) {
        // A row without a shop id gets null and hides itself: with 5 rows and 4 ids, the fifth is
        // hidden.
        GeneratorModel* model =
            view && i < _researchShops.size() ? view->GetGeneratorModel(_researchShops[i]) : nullptr;
        _researchDisplayers[i]->Show(model);
    }
}

void OfficeManagerStatsTab::Update(float) {
    for (OfficeManagerResearchDisplayer* displayer : _researchDisplayers)
        displayer->Refresh();
}

Sequence& OfficeManagerStatsTab::ShowAnimated(float duration) {
    ShowFigures();
    return UIAnimations::ShowMenu(_summary, {_productsList}, duration);
}

Sequence& OfficeManagerStatsTab::HideAnimated(float duration) {
    return UIAnimations::HideMenu(_summary, {_productsList}, duration);
}
