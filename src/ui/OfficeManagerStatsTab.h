#pragma once

#include <string>
#include <vector>

#include "ui/OfficeManagerTab.h"

class CanvasGroup;
class Label;
class OfficeManagerResearchDisplayer;

// The statistics tab: the market's income, and the research of every shop, whose levels are
// bought here as in the shop's own menu. Its summary and list slide in and out like a menu's
// groups; while shown, the research prices follow the money.
//
// Template fields: refs "_summary", "_productsList" (CanvasGroups), "_incomeLabel" (Label),
// "_researchDisplayers" (one research row per shop); "_researchShops" (their zone ids, same order).
class OfficeManagerStatsTab : public OfficeManagerTab {
public:
    CanvasGroup* _summary = nullptr;
    CanvasGroup* _productsList = nullptr;
    Label* _incomeLabel = nullptr;
    std::vector<OfficeManagerResearchDisplayer*> _researchDisplayers;
    std::vector<std::string> _researchShops;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;
    Sequence& ShowAnimated(float duration) override;
    Sequence& HideAnimated(float duration) override;

protected:
    void InitializeInternal() override;

private:
    void ShowFigures();
    bool _bound = false;
};
