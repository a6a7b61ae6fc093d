#pragma once

#include <string>

#include "ui/Popup.h"

struct EachEvent;
struct EventData;
class Image;
class Label;
class MarketButton;
class PopUpSystem;
class RandomEventCtrl;

// The news of a mishap: what happened, how long it lasts (or how many more times it strikes) and
// the offer to solve it at once for money or by watching a video. It follows the events: it
// comes up the moment an event is drawn and goes when that event is solved or runs out, and its
// texts count down while it shows. Closing it leaves the event running.
//
// Template fields: those of Popup; refs "title", "soluText", "moneyText" (Labels), "moneyBtn",
// "videoBtn" (MarketButtons), "icon" (an Image whose sprite names the kind).
class RandomEventPopup : public Popup {
public:
    // Sprites of the kinds' icons, by kind.
    static constexpr const char* kIcons[] = {"icon_event_accident", "icon_event_rain",
                                             "icon_event_mouse",    "icon_event_vending",
                                             "icon_event_grumble",  "icon_event_rotten"};

    Label* title = nullptr;
    Label* soluText = nullptr;
    Label* moneyText = nullptr;
    MarketButton* moneyBtn = nullptr;
    MarketButton* videoBtn = nullptr;
    Image* icon = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Hooks the buttons to the events of the game in play, once.
    void Initialize();
    // Every frame: shows or hides the popup through `popups` as the events say, and refreshes it; while
    // another pop-up shows, it waits.
    void Follow(PopUpSystem& popups);
    // Fills every text and the money button for the event the popup is about.
    void Fill(const RandomEventCtrl& events);

    // What is left of `entry`: the time until it ends for a timed kind, the actions still to
    // come, as a plain count, for a counted one.
    static std::string RemainingText(const EventData& kind, const EachEvent& entry, int now);

private:
    bool _initialized = false;
};
