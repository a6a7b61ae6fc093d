#pragma once

#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

class Image;
class Sequence;

// One tab of the office manager menu: its content animates in and out when the tab is picked,
// and it tells the menu when it did something that may change the alerts.
class OfficeManagerTab : public Component {
public:
    // Raised after the tab performed something that may change the alerts.
    UiEvent<> OnOperationPerformed;
    // The alert image on the tab's button.
    Image* alert_obj = nullptr;
    bool IsSubscribedToEvents = false;

    // Unsubscribes when subscribed.
    virtual void Dispose();
    // Takes the alert image, sets the tab up and subscribes it again.
    void Initialize(Image* alert);
    // The tab's content appears over `duration`.
    virtual Sequence& ShowAnimated(float duration) = 0;
    // The tab's content leaves over `duration`.
    virtual Sequence& HideAnimated(float duration) = 0;

protected:
    virtual void InitializeInternal() {}
    virtual void SubscribeToEventsInternal() {}
    virtual void UnSubscribeToEventsInternal() {}
};
