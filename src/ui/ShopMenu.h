#pragma once

#include <string>
#include <vector>

#include "core/InAppStaticModel.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class ShopInAppWidget;
class Transform;

// The gem shop: one row per pack of its list, in the list's order, each of which buys its
// pack from the store. The rows are made once, at start-up, and cascade in as the menu opens.
//
// Template fields: those of MarketMenu; "innAppsList" (a list of packs: id, sku, name, price,
// reward, icon), "innAppPrefab" (the row's template name), refs "_widgetsParent" (where the
// rows go), "_headerArea" and "_contentArea" (CanvasGroups).
class ShopMenu : public MarketMenu {
public:
    std::vector<InAppStaticModel> innAppsList;
    std::string innAppPrefab;
    Transform* _widgetsParent = nullptr;
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _contentArea = nullptr;
    std::vector<ShopInAppWidget*> _shopWidgets;

    void Deserialize(FieldReader& fields) override;
    // Makes the rows, once.
    void InitializeInternal() override;

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    void CreateWidgets();
    std::vector<CanvasGroup*> RowGroups() const;
};
