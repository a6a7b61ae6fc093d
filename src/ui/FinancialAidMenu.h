#pragma once

#include <string>
#include <vector>

#include "ui/FinancialAidModel.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class FinancialAidItem;

// Instant packets of income: one row per offer, some for gems, some for a video with a cooldown that
// all video offers share. Every row is refreshed each time the menu opens and after every purchase.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_contentArea" (CanvasGroups), "onceItem"
// (the first row, a FinancialAidItem); "itemTemplate" (the row's template, for the other rows), "rowGap"
// and "FAData" (the offers: [{"id", "aType" (0 gems, 1 video), "cost", "timeOfIncome"}, ...]; an offer
// that is not whole numbers, of an unknown kind, with a negative cost or no income is left out, with a
// warning).
class FinancialAidMenu : public MarketMenu {
public:
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _contentArea = nullptr;
    FinancialAidItem* onceItem = nullptr;
    std::string itemTemplate;
    float rowGap = 0.0f;
    std::vector<FinancialAidModel> FAData;
    std::vector<FinancialAidItem*> FAList;

    void Deserialize(FieldReader& fields) override;
    // One row per offer, in order, under the first row's parent.
    void InitializeInternal() override;
    // Every row shows the state of now.
    void RefreshAllItem();

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    void ReadOffers(FieldReader& fields);
};
