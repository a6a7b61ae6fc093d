/*
 * Keeps the office's shop rows in step with the money and fades their list in and out. The rows
 * are collected once per initialization, and their order in the hierarchy is taken as the shop
 * order when scrolling. ShowAnimated gives each row its shop before it scrolls, because the scroll
 * position is worked out from the rows' models. Refresh runs on enabling, on money notices and
 * after a row reports a build, which OnShopBuilt also passes on to the tab's own listeners.
 */
#include "ui/OfficeManagerBuildingsTab.h"

#include <algorithm>

#include "common/IntExtensions.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/OfficeManagerShopBuilder.h"
#include "ui/UIAnimations.h"

namespace {

// The tutorial looks at its office step this long after the list shows.
constexpr float kTutorialCheckDelay = 0.1f;

} // namespace

void OfficeManagerBuildingsTab::Deserialize(FieldReader& fields) {
    fields.ReadRef("_scroll", _scroll);
    fields.ReadRef("_group", _group);
    fields.Read("_indexMinScrollOffset", _indexMinScrollOffset);
    fields.Read("_indexMaxScrollOffset", _indexMaxScrollOffset);
}

void OfficeManagerBuildingsTab::InitializeInternal() {
    GameObject* root = _scroll ? _scroll->gameObject() : gameObject();
    _builders = root->GetComponentsInChildren<OfficeManagerShopBuilder>(true);
}

void OfficeManagerBuildingsTab::SubscribeToEventsInternal() {
    _listeners.clear();
    for (OfficeManagerShopBuilder* builder : _builders)
        _listeners.push_back(builder->OnBuildShopClicked.AddListener([this] { OnShopBuilt(); },
                                                                     gameObject()->LifetimeToken()));
}

void OfficeManagerBuildingsTab::UnSubscribeToEventsInternal() {
    // Listener i was added to builder i, so ids and rows are matched by position and both lengths
    // bound the loop.
    for (size_t i = 0; i < _builders.size() && i < _listeners.size(); ++i)
        _builders[i]->OnBuildShopClicked.RemoveListener(_listeners[i]);
    _listeners.clear();
}

void OfficeManagerBuildingsTab::OnEnable() {
    // Money notices are heard only while the tab is enabled, so the rows catch up here first.
    Refresh();
    if (MarketView* view = MarketView::Current())
        view->notice.AddEvent(kMoneyListener, [this](double) { Refresh(); });
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver())
        tutorial->CheckGuide(GuideStep::IntroduceOffice, kTutorialCheckDelay);
}

void OfficeManagerBuildingsTab::OnDisable() {
    // The handler captures this tab, so it is taken off under the same name it was added with.
    if (MarketView* view = MarketView::Current()) view->notice.RemoveEvent(kMoneyListener);
}

void OfficeManagerBuildingsTab::Refresh() {
    bool any = false;
    for (OfficeManagerShopBuilder* builder : _builders) {
        // The row goes first: CanPurchase reads the price button state that this call updates.
        builder->Refresh();
        any = any || builder->CanPurchase();
    }
    if (alert_obj) alert_obj->color.a = any ? 1.0f : 0.0f;
}

void OfficeManagerBuildingsTab::OnShopBuilt() {
    Refresh();
    OnOperationPerformed.Invoke();
}

void OfficeManagerBuildingsTab::CenterOnPurchasableShop() {
    // With no shop built the index stays -1, and the clamp below lifts it to the minimum.
    int index = -1;
    for (int i = static_cast<int>(_builders.size()) - 1; i >= 0; --i) {
        const GeneratorModel* model = _builders[static_cast<size_t>(i)]->shopModel;
        if (model && model->level() >= 1) {
            index = i;
            break;
        }
    }
    const int min = _indexMinScrollOffset;
    // The upper bound stays at least one above the lower, so the clamp has a valid range and the
    // normalizing a nonzero width. With 10 rows and offsets 2 and 3 the range is 2 to 7, so a last
    // built row 8 counts as 7. With 4 rows it is max(3, 1), giving 2 to 3.
    const int max = std::max(min + 1, static_cast<int>(_builders.size()) - _indexMaxScrollOffset);
    index = std::clamp(index, min, max);
    if (_scroll) _scroll->SetVerticalNormalizedPosition(1.0f - IntExtensions::Normalize(index, min, max));
}

Sequence& OfficeManagerBuildingsTab::ShowAnimated(float duration) {
    // The list takes no taps while it fades in; the callback at the end of the sequence lets them
    // through again.
    if (_group) _group->blocksRaycasts = false;
    for (OfficeManagerShopBuilder* builder : _builders)
        builder->Show(builder->Shop);
    CenterOnPurchasableShop();
    Sequence& show = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    show.Append(UIAnimations::ShowGroupFadeIn(_group, duration));
    show.AppendCallback([this] {
        if (_group) _group->blocksRaycasts = true;
    });
    return show;
}

Sequence& OfficeManagerBuildingsTab::HideAnimated(float duration) {
    if (_group) _group->blocksRaycasts = true;
    return UIAnimations::HideGroupFadeOut(_group, duration);
}
