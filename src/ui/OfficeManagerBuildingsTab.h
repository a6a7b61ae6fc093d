#pragma once

#include <vector>

#include "platform/ui/UiEvent.h"
#include "ui/OfficeManagerTab.h"

class CanvasGroup;
class OfficeManagerShopBuilder;
class ScrollRect;

// The building list of the office: one row per shop, scrolled so that the last built shop is in
// view. While the tab is shown every change of the money refreshes the rows and the tab's alert.
//
// Template fields: refs "_scroll" (ScrollRect), "_group" (the tab's CanvasGroup);
// "_indexMinScrollOffset", "_indexMaxScrollOffset".
class OfficeManagerBuildingsTab : public OfficeManagerTab {
public:
    static constexpr const char* kMoneyListener = "OFFICE_BUILD_ALERT";

    ScrollRect* _scroll = nullptr;
    CanvasGroup* _group = nullptr;
    int _indexMinScrollOffset = 0;
    int _indexMaxScrollOffset = 0;
    std::vector<OfficeManagerShopBuilder*> _builders;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every row against the money now; the alert is lit while one of them can be built.
    void Refresh();
    Sequence& ShowAnimated(float duration) override;
    Sequence& HideAnimated(float duration) override;
    // Scrolls to the last built shop, clamped to the offsets.
    void CenterOnPurchasableShop();

protected:
    void InitializeInternal() override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;

private:
    void OnShopBuilt();

    std::vector<UiEvent<>::ListenerId> _listeners;
};
