/*
 * Tracks whether a tab is subscribed, so that repeated initialization replaces its listeners
 * instead of doubling them, and disposing twice does no harm.
 */
#include "ui/OfficeManagerTab.h"

void OfficeManagerTab::Dispose() {
    if (!IsSubscribedToEvents) return;
    UnSubscribeToEventsInternal();
    IsSubscribedToEvents = false;
}

void OfficeManagerTab::Initialize(Image* alert) {
    alert_obj = alert;
    InitializeInternal();
    if (IsSubscribedToEvents) UnSubscribeToEventsInternal();
    SubscribeToEventsInternal();
    IsSubscribedToEvents = true;
}
