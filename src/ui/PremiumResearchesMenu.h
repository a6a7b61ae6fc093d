#pragma once

#include <string>
#include <vector>

#include "ui/MarketMenu.h"
#include "ui/PremiumResearchStaticModel.h"

class CanvasGroup;
class EpicResearchWidget;
class Transform;

// The premium researches: one-time upgrades of the whole market, each bought once with money
// or gems and then shown completed for good. The widgets are made once, at start-up, from the
// research list of the template, in its order.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_contentArea" (CanvasGroups),
// "_scrollContentParent" (the scrolled container); "_researchPrefab" (the widget template's
// name) and "researchesTemplateIds" (the research records, as objects with the record's fields;
// "type" and "currency" by name).
class PremiumResearchesMenu : public MarketMenu {
public:
    Transform* _scrollContentParent = nullptr;
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _contentArea = nullptr;
    std::vector<EpicResearchWidget*> _widgets;
    std::string _researchPrefab = "ui/widgets/EpicResearchWidget";
    std::vector<PremiumResearchStaticModel> researchesTemplateIds;

    void Deserialize(FieldReader& fields) override;

    // Makes one widget per research, once.
    void InitializeInternal() override;
    // Every widget draws itself again (ownership, prices, texts).
    void RefreshResearches();
    // Refreshes the widgets when the menu comes back to the front.
    void GetFocus() override;
    // While open, the price buttons follow the money and gems, so a research becomes buyable the
    // moment the player can pay.
    void Update(float deltaTime) override;

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}
};
