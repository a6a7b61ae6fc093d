#pragma once

#include <string>
#include <vector>

#include "ui/MarketMenu.h"

class AchievementItem;
class CanvasGroup;
class ScrollRect;

// Every achievement, one row each, in a scrolling list: the rows with a tier to claim on top,
// the ones with every tier claimed at the bottom, the others between them in the table's order.
// The rows are made from their template the first time the panel opens.
//
// Template fields: those of MarketMenu; refs "_header", "_body" (CanvasGroups), "scroll" (a
// ScrollRect whose content holds the rows), "prototype_item" (the row template's name).
class AchievementMenu : public MarketMenu {
public:
    CanvasGroup* _header = nullptr;
    CanvasGroup* _body = nullptr;
    ScrollRect* scroll = nullptr;
    std::string prototype_item = "ui/widgets/AchievementItem";
    // One row per achievement, by index.
    std::vector<AchievementItem*> items;

    void Deserialize(FieldReader& fields) override;

    // Refreshes every row, puts them in order and scrolls back to the top, as the panel opens.
    void RefreshView();

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    // Makes the rows the table asks for that are not there yet.
    void InitItem(int count);
    // Refreshes every row and puts them in order.
    void RefreshRows();
};
