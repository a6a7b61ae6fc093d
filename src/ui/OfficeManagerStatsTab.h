#pragma once

#include "ui/OfficeManagerTab.h"

class CanvasGroup;

// The statistics tab: its summary and product list slide in and out like a menu's groups.
//
// Template fields: refs "_summary", "_productsList" (CanvasGroups).
class OfficeManagerStatsTab : public OfficeManagerTab {
public:
    CanvasGroup* _summary = nullptr;
    CanvasGroup* _productsList = nullptr;

    void Deserialize(FieldReader& fields) override;
    Sequence& ShowAnimated(float duration) override;
    Sequence& HideAnimated(float duration) override;
};
