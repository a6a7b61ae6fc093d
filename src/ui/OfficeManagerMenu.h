#pragma once

#include <vector>

#include "platform/ui/UiEvent.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class GameObject;
class MarketToggleButton;
class OfficeManagerTab;
class ToggleGroup;

// The office: the building list from which the next shop is built, the free gems and the
// statistics, one tab at a time under a bar of tab buttons. It rests on the building list: each
// closing selects that tab again. The buildings entry carries an alert while a new shop can be
// built.
//
// Template fields: those of MarketMenu; refs "_headerArea", "_tabsArea" (CanvasGroups), "_tabs"
// (the tabs, in Tab order), "_buildingsAlert" (object). The tab bar's ToggleGroup holds the
// MarketToggleButtons in the same order; each button has a child "Alert" with an Image.
class OfficeManagerMenu : public MarketMenu {
public:
    // Index into the tab arrays.
    enum class Tab { Buildings = 0, FreeGems = 1, Stats = 2 };

    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _tabsArea = nullptr;
    std::vector<OfficeManagerTab*> _tabs;
    GameObject* _buildingsAlert = nullptr;
    ToggleGroup* _tabsGroup = nullptr;
    std::vector<MarketToggleButton*> _tabButtons;
    Tab SelectedTab = Tab::Buildings;

    // The tab of index `index`; the building list for an index out of range.
    static Tab TabFromIndex(int index);

    void Deserialize(FieldReader& fields) override;
    // Before every opening: the tab buttons, their alerts and the tabs, then the building list.
    void InitializeInternal() override;

    // A tab button was picked.
    void OnTabButtonSelected(MarketToggleButton* button);
    // The buildings alert follows whether a new shop can be built.
    void OnOperationOnTabPerformed();
    // Selects the tab's button, then shows the tab.
    Sequence& SelectTab(Tab tab, float duration);
    // Hides the tab shown and shows `tab` over `duration`; nothing changes when it is shown already.
    Sequence& ShowTab(Tab tab, float duration);

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override;
    void UnSubscribeToEventsInternal() override;

private:
    OfficeManagerTab* TabAt(Tab tab) const;
    MarketToggleButton* ButtonAt(Tab tab) const;
    void RefreshBuildingsAlert();
    Sequence& ShowSelected(float duration);

    std::vector<UiEvent<MarketToggleButton*>::ListenerId> _buttonListeners;
    std::vector<UiEvent<>::ListenerId> _tabListeners;
};
