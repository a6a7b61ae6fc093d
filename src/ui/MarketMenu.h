#pragma once

#include "platform/ui/UiEvent.h"
#include "ui/BasicMenu.h"

class MarketButton;
class Sequence;

// The base of the game's menus: an animated show and hide, a back button that asks the menu
// manager to close the menu, and event subscriptions that last exactly while the menu is
// open. A menu is closed (object inactive), opening (IsTransitioning, IsVisible), open
// (IsVisible, subscribed) or closing (IsTransitioning, unsubscribed).
//
// Template fields: "canvas", "BackButton" (a ref to a MarketButton), "StartsHidden",
// "RefreshEachSecond".
class MarketMenu : public BasicMenu {
public:
    // Set in the template; nothing reads it yet.
    bool RefreshEachSecond = false;
    // The menu's close button, may be absent.
    MarketButton* BackButton = nullptr;
    // The menu runs its hide animation at once when it is set up, so that it starts closed.
    bool StartsHidden = true;

    bool IsInitialized = false;
    bool IsSubscribedToEvents = false;
    bool IsVisible = false;
    bool IsTransitioning = false;

    void Deserialize(FieldReader& fields) override;

    // Once only: the base set-up, then the hide animation of no duration when StartsHidden.
    void Initialize() override;
    // Closes the menu as its back button does.
    void OnNativeBackButtonClick() override;

    // The menu's show animation, with the visible and transition flags around it.
    Sequence& ShowAnimated(float duration);
    // The menu's hide animation; at its end the menu is no longer visible.
    Sequence& HideAnimated(float duration);
    // Listens to the back button and the menu's own events (again, when already listening).
    void SubscribeToEvents();
    // Stops listening, when listening.
    void UnSubscribeToEvents();
    // Asks the menu manager to close the open menu.
    virtual void OnBackButtonClicked();

protected:
    virtual Sequence& ShowAnimatedInternal(float duration) = 0;
    virtual Sequence& HideAnimatedInternal(float duration) = 0;
    virtual void SubscribeToEventsInternal() = 0;
    virtual void UnSubscribeToEventsInternal() = 0;

private:
    UiEvent<>::ListenerId _backListener = 0;
};
