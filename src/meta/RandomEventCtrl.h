#pragma once

#include <string>
#include <vector>

#include "meta/EventData.h"
#include "meta/EventProgress.h"
#include "platform/Component.h"
#include "platform/JsonSystem.h"

class GameObject;

// The mishaps that strike the market every so often: each kind carries a multiplier that
// other systems ask for while the event runs (CheckDebuff). An event ends by itself after a
// time or a number of actions, or is solved by the player for money or a video. The schedule
// counts seconds of main-view time only; active events and the countdown are saved with the
// game (eventProgress).
class RandomEventCtrl : public Component {
public:
    // The event kinds; the table lists them in this order.
    static constexpr int kCarAccident = 0;
    static constexpr int kRain = 1;
    static constexpr int kMouse = 2;
    static constexpr int kVendingMachineError = 3;
    static constexpr int kGrumblingEmployees = 4;
    static constexpr int kRottenFruit = 5;
    // EventData.type.
    static constexpr int kTimeBased = 0;
    static constexpr int kCountBased = 1;
    // Seconds of main-view time between the popup closing and the next event.
    static constexpr int kNextEventSeconds = 90;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;

    // The table's resource name.
    std::string dataTxt = "data/events";
    // The popup; may be missing.
    GameObject* content = nullptr;

    JsonSystem _json;
    std::vector<EventData> eventData;
    // Seconds since the last tick.
    float timeCount = 0.0f;
    // The state in use; saved as eventProgress.
    EventProgress eventProg;
    int nextEventCd = kNextEventSeconds;
    // The tid of the event in the popup; empty while none was shown.
    std::string currentEventTID;

    // Keeps the saved state (entries of kinds the table does not have are dropped) and loads
    // the table.
    void InitList(const EventProgress& ep);
    // The multiplier of `kind`: 1 + its debuff while an event of that kind is active, else 1.
    float CheckDebuff(int kind) const;
    // The events of the game in play, or nothing while there are none.
    static RandomEventCtrl* Current();
    // CheckDebuff of the events in play; 1 while there are none.
    static float CheckDebuffNow(int kind);
    // One counted action of `kind`: every unsolved count-based event counts down.
    void EventCdDown(int kind);
    // Ends entry `index`; a time-based rain or grumbling event solved by the player
    // (`buyPeace`) stays on screen, harmless, until its time is up. An event that leaves while
    // the popup shows it closes the popup, so that the schedule goes on.
    void RemoveDebuff(int index, bool buyPeace);

    // Starts an event of `kind` (or lengthens the running one) and makes it the popup's; nothing for a kind
    // the table does not have.
    void StartEvent(int kind);
    // Shows the popup for the current event.
    void ShowContent();
    // Closes the popup; the event keeps running unless it was solved.
    void HideContent();
    // Solves the popup's event for its price, when the money suffices.
    void ClickMoney();
    // Solves the popup's event once rewarded video "E" completes.
    void ClickVideo();
    // The price of solving the popup's event: the market's income rate times the kind's cost.
    double SolvePrice() const;
    // The money suffices for SolvePrice.
    bool CanPayMoney() const;
    bool IsShowing() const { return _showing; }

    // An entry counts as active (its debuff applies).
    bool IsActive(const EachEvent& entry) const;
    // The entry the popup is about, or nothing while there are no events.
    const EachEvent* PopupEntry() const;
    // The table's record of `kind`, or nothing for a kind the table does not have.
    const EventData* KindData(int kind) const;

private:
    void LoadData();
    // The once-a-second work: count the schedule down, end expired events.
    void Tick();
    void RandomNextEvent();
    // Index of the entry with `tid`, or -1.
    int FindEvent(const std::string& tid) const;
    // The entry the popup is about: the current one, else the first; -1 when there is none.
    int PopupEvent() const;
    // The kind's end value for a new or renewed entry: a count, or a time on the game clock.
    int FreshCd(const EventData& kind, int now) const;
    bool IsKnownKind(int kind) const;
    // Solves the entry with `tid` as the player's doing and closes the popup.
    void Solve(const std::string& tid);
    // What the world shows of an event while it runs, and its end (RandomEventEffect).
    void ShowEffect(const EachEvent& entry) const;
    void ClearEffect(int kind) const;

    bool _showing = false;
    // The world effects of the saved events have been shown again after loading.
    bool _effectsRestored = false;
};
