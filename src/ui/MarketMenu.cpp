/*
 * Wraps the show and hide animations of the derived menus in one shared frame that keeps the
 * visibility and transition flags, and manages the back button's listener. Each sequence has the
 * menu as its target, so a new show or hide can find the previous one. Subscribing is separate
 * from showing: the caller has to pair SubscribeToEvents and UnSubscribeToEvents with the
 * animations.
 */
#include "ui/MarketMenu.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "ui/MarketButton.h"
#include "ui/UIAnimations.h"
#include "ui/UISystem.h"

void MarketMenu::Deserialize(FieldReader& fields) {
    BasicMenu::Deserialize(fields);
    fields.ReadRef("BackButton", BackButton);
    fields.Read("StartsHidden", StartsHidden);
    fields.Read("RefreshEachSecond", RefreshEachSecond);
}

void MarketMenu::Initialize() {
    // A repeated call would otherwise run the hide again and close a menu that is already in use.
    if (IsInitialized) return;
    BasicMenu::Initialize();
    if (StartsHidden) HideAnimated(0.0f);
    IsInitialized = true;
}

void MarketMenu::OnNativeBackButtonClick() {
    OnBackButtonClicked();
}

Sequence& MarketMenu::ShowAnimated(float duration) {
    // A show or hide still in flight ends first, so that two never fight over the same groups.
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.CompleteTarget(this);
    // Set after the earlier sequence is completed, because the end of a hide clears these same
    // flags.
    IsVisible = true;
    isVisible = true;
    IsTransitioning = true;
    Sequence& sequence = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    sequence.Append(ShowAnimatedInternal(duration));
    sequence.AppendCallback([this] { IsTransitioning = false; });
    sequence.SetLink(gameObject()->LifetimeToken());
    return sequence;
}

Sequence& MarketMenu::HideAnimated(float duration) {
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.CompleteTarget(this);
    IsTransitioning = true;
    Sequence& sequence = tweens.NewSequence().SetId(UIAnimations::kSequenceId).SetTarget(this);
    sequence.Append(HideAnimatedInternal(duration));
    // The menu counts as visible until the hide animation has ended; only IsTransitioning tells a
    // closing menu from an open one.
    sequence.AppendCallback([this] {
        Log::Info("#UI# Hide menu ", gameObject()->name);
        IsVisible = false;
        isVisible = false;
        IsTransitioning = false;
    });
    sequence.SetLink(gameObject()->LifetimeToken());
    return sequence;
}

void MarketMenu::SubscribeToEvents() {
    // Dropping the old listener first keeps one back click from being handled twice.
    if (IsSubscribedToEvents) UnSubscribeToEvents();
    if (BackButton) {
        _backListener =
            BackButton->onClick.AddListener([this] { OnBackButtonClicked(); }, gameObject()->LifetimeToken());
    }
    SubscribeToEventsInternal();
    IsSubscribedToEvents = true;
}

void MarketMenu::UnSubscribeToEvents() {
    if (!IsSubscribedToEvents) return;
    if (BackButton) BackButton->onClick.RemoveListener(_backListener);
    UnSubscribeToEventsInternal();
    IsSubscribedToEvents = false;
}

void MarketMenu::OnBackButtonClicked() {
    if (UISystem::instance) UISystem::instance->HideCurrentMenu();
}
