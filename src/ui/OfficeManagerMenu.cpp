/*
 * Runs the office menu as a set of tabs of which SelectedTab names the current one. Buttons,
 * alerts and tabs are matched by index, so their orders must agree. A picked button goes through
 * OnTabButtonSelected to ShowTab, while code that changes tabs calls SelectTab, which also marks
 * the button. The show and hide methods return sequences for the caller to play or extend, but
 * they change SelectedTab and activate the next tab at once, while the sequence is still being put
 * together.
 */
#include "ui/OfficeManagerMenu.h"

#include <algorithm>

#include "core/MarketView.h"
#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/MarketToggleButton.h"
#include "ui/OfficeManagerTab.h"
#include "ui/UIAnimations.h"

namespace {

// Tabs change over this long, whatever the menu's own duration.
constexpr float kTabDuration = 0.2f;

// A fresh sequence under the shared UI animation id. It also serves as the result when there is
// nothing to animate, so callers can append it without a check.
Sequence& EmptySequence() {
    return Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
}

} // namespace

OfficeManagerMenu::Tab OfficeManagerMenu::TabFromIndex(int index) {
    // Index 2 gives Stats, while 7 or -1 falls through to Buildings.
    return index == 1 ? Tab::FreeGems : index == 2 ? Tab::Stats : Tab::Buildings;
}

void OfficeManagerMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_tabsArea", _tabsArea);
    fields.ReadRefs("_tabs", _tabs);
    fields.ReadRef("_buildingsAlert", _buildingsAlert);
}

OfficeManagerTab* OfficeManagerMenu::TabAt(Tab tab) const {
    // The cast makes the bounds check cover negative values too, as they turn into very large
    // ones. A template with fewer tabs yields null, which the callers check for.
    const auto index = static_cast<size_t>(tab);
    return index < _tabs.size() ? _tabs[index] : nullptr;
}

MarketToggleButton* OfficeManagerMenu::ButtonAt(Tab tab) const {
    const auto index = static_cast<size_t>(tab);
    return index < _tabButtons.size() ? _tabButtons[index] : nullptr;
}

void OfficeManagerMenu::InitializeInternal() {
    _tabsGroup = _tabsArea ? _tabsArea->gameObject()->GetComponentInChildren<ToggleGroup>(true) : nullptr;
    _tabButtons = _tabsGroup ? _tabsGroup->gameObject()->GetComponentsInChildren<MarketToggleButton>(true)
                             : std::vector<MarketToggleButton*>{};
    std::vector<Image*> alerts;
    for (MarketToggleButton* button : _tabButtons) {
        button->Initialize();
        Transform* alert = button->transform()->Find("Alert");
        // A button without an alert still adds a null entry, so that alert i keeps belonging to
        // tab i.
        alerts.push_back(alert ? alert->gameObject()->GetComponent<Image>() : nullptr);
    }
    for (size_t i = 0; i < _tabs.size(); ++i)
        _tabs[i]->Initialize(i < alerts.size() ? alerts[i] : nullptr);
    // Comes after the buttons and tabs are set up, since it selects a button and may start a tab's
    // animation.
    SelectTab(Tab::Buildings, 0.0f);
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver())
        tutorial->SetCallback(GuideStep::ClickGemTag, [this] { SelectTab(Tab::FreeGems, 0.0f); });
}

void OfficeManagerMenu::SubscribeToEventsInternal() {
    _buttonListeners.clear();
    _tabListeners.clear();
    for (MarketToggleButton* button : _tabButtons)
        _buttonListeners.push_back(button->onSelected.AddListener(
            [this](MarketToggleButton* picked) { OnTabButtonSelected(picked); },
            gameObject()->LifetimeToken()));
    for (OfficeManagerTab* tab : _tabs)
        _tabListeners.push_back(tab->OnOperationPerformed.AddListener([this] { OnOperationOnTabPerformed(); },
                                                                      gameObject()->LifetimeToken()));
}

void OfficeManagerMenu::UnSubscribeToEventsInternal() {
    // Ids are matched to buttons by position, in the order in which they were added.
    for (size_t i = 0; i < _buttonListeners.size() && i < _tabButtons.size(); ++i)
        _tabButtons[i]->onSelected.RemoveListener(_buttonListeners[i]);
    for (size_t i = 0; i < _tabListeners.size() && i < _tabs.size(); ++i)
        _tabs[i]->OnOperationPerformed.RemoveListener(_tabListeners[i]);
    _buttonListeners.clear();
    _tabListeners.clear();
}

void OfficeManagerMenu::OnTabButtonSelected(MarketToggleButton* button) {
    for (size_t i = 0; i < _tabButtons.size(); ++i) {
        // A pick of the tab already selected is ignored, so its content does not animate again.
        // With Buildings selected, a pick of the third button (index 2) leads to ShowTab(Stats,
        // 0.2).
        if (_tabButtons[i] == button && TabFromIndex(static_cast<int>(i)) != SelectedTab) {
            ShowTab(TabFromIndex(static_cast<int>(i)), kTabDuration);
            return;
        }
    }
}

void OfficeManagerMenu::OnOperationOnTabPerformed() {
    RefreshBuildingsAlert();
}

void OfficeManagerMenu::RefreshBuildingsAlert() {
    const MarketView* view = MarketView::Current();
    // Without a market the alert is off.
    if (_buildingsAlert) _buildingsAlert->SetActive(view && view->CanBuildNewShop());
}

Sequence& OfficeManagerMenu::SelectTab(Tab tab, float duration) {
    if (MarketToggleButton* button = ButtonAt(tab)) button->Select();
    return ShowTab(tab, duration);
}

Sequence& OfficeManagerMenu::ShowTab(Tab tab, float duration) {
    Sequence& sequence = EmptySequence();
    // The active check matters: a selected tab whose object is still inactive has to go on and be
    // shown.
    if (tab == SelectedTab && TabAt(tab) && TabAt(tab)->gameObject()->activeSelf()) return sequence;
    if (OfficeManagerTab* shown = TabAt(SelectedTab);
        shown && tab != SelectedTab && shown->gameObject()->activeSelf()) {
        // The old tab leaves over kTabDuration whatever `duration` is. A call with 0 therefore
        // still spends 0.2 on the way out before the new content appears in no time.
        sequence.Append(shown->HideAnimated(kTabDuration));
        // The old tab is captured by pointer because SelectedTab already names the new one when
        // this callback runs.
        sequence.AppendCallback([shown] { shown->gameObject()->SetActive(false); });
    }
    SelectedTab = tab;
    OfficeManagerTab* next = TabAt(tab);
    // With no tab at this index, the sequence still takes the old one away.
    if (!next) return sequence;
    // Activated before ShowAnimated, and right now rather than when the old tab has left, so both
    // objects are active during the change.
    next->gameObject()->SetActive(true);
    sequence.Append(next->ShowAnimated(duration));
    return sequence;
}

// Shows the current tab without ShowTab's check for a tab already shown, as an opening has to play
// the animation even though the selection does not change.
Sequence& OfficeManagerMenu::ShowSelected(float duration) {
    OfficeManagerTab* tab = TabAt(SelectedTab);
    if (!tab) return EmptySequence();
    if (MarketToggleButton* button = ButtonAt(SelectedTab)) button->Select();
    tab->gameObject()->SetActive(true);
    return tab->ShowAnimated(duration);
}

Sequence& OfficeManagerMenu::ShowAnimatedInternal(float duration) {
    // A tab left active by an earlier selection is switched off, so that ShowSelected activates it
    // anew and its enabling code runs.
    for (OfficeManagerTab* tab : _tabs)
        tab->gameObject()->SetActive(false);
    Sequence& sequence = EmptySequence();
    // As a callback it reads the market when the sequence plays, not when it is built.
    sequence.AppendCallback([this] { RefreshBuildingsAlert(); });
    sequence.Append(UIAnimations::ShowMenu(_headerArea, {_tabsArea}, duration));
    sequence.Append(ShowSelected(kTabDuration));
    return sequence;
}

Sequence& OfficeManagerMenu::HideAnimatedInternal(float duration) {
    // The tab leaves together with the menu's groups, so the whole menu is gone when the menu
    // manager puts it away.
    Sequence& sequence = EmptySequence();
    if (OfficeManagerTab* shown = TabAt(SelectedTab); shown && shown->gameObject()->activeSelf()) {
        // Inserted at 0 to run alongside the menu's own hiding, and capped so that it does not
        // outlast it: a duration of 0.1 gives 0.1, while 0.5 gives 0.2.
        sequence.Insert(0.0f, shown->HideAnimated(std::min(kTabDuration, duration)));
    }
    sequence.Insert(0.0f, UIAnimations::HideMenu(_headerArea, {_tabsArea}, duration));
    // Both are looked up now, since SelectedTab is reset below before the callback gets to run.
    OfficeManagerTab* shown = TabAt(SelectedTab);
    MarketToggleButton* selected = ButtonAt(SelectedTab);
    sequence.AppendCallback([shown, selected] {
        if (shown) shown->gameObject()->SetActive(false);
        if (selected) selected->Deselect();
    });
    // The menu rests on the building list.
    SelectedTab = Tab::Buildings;
    return sequence;
}
