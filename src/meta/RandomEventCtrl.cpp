#include "meta/RandomEventCtrl.h"

#include "persistence/DateTimeExtensions.h"

#include <memory>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/EventList.h"
#include "meta/GameSDK.h"
#include "meta/RandomEventEffect.h"
#include "meta/TableText.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "simulation/RunStatistics.h"

namespace {

constexpr float kTickSeconds = 1.0f;
constexpr const char* kVideoPlacement = "E";

} // namespace

void RandomEventCtrl::Deserialize(FieldReader& fields) {
    fields.Read("dataTxt", dataTxt);
    fields.ReadRef("content", content);
}

void RandomEventCtrl::LoadData() {
    eventData.clear();
    const auto table = TableText::Load(dataTxt);
    if (!table) return;
    auto list = _json.DeserializeObject<EventList>(*table);
    if (!list) {
        Log::Error("Events: the table \"", dataTxt, "\" cannot be read; no events this run");
        return;
    }
    eventData = std::move(list->data);
}

void RandomEventCtrl::InitList(const EventProgress& ep) {
    eventProg = ep;
    LoadData();
    auto& entries = eventProg.data;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (IsKnownKind(entry->id)) {
            ++entry;
        } else {
            Log::Warning("Events: saved event \"", entry->tid, "\" has kind ", entry->id,
                         ", which the table does not have; dropped");
            entry = entries.erase(entry);
        }
    }
    // A countdown at or below 0 means the popup was open when the game saved. The popup's event
    // is still in the list and keeps running; counting on from there would draw another one in
    // the first second after every restart.
    if (eventProg.executeCd <= 0) eventProg.executeCd = nextEventCd;
}

bool RandomEventCtrl::IsKnownKind(int kind) const {
    return kind >= 0 && kind < static_cast<int>(eventData.size());
}

bool RandomEventCtrl::IsActive(const EachEvent& entry) const {
    if (!IsKnownKind(entry.id)) return false;
    if (eventData[static_cast<size_t>(entry.id)].type == kCountBased) return entry.cd >= 1;
    return !entry.complete && GamePlaySytem::CurrentTime() < entry.cd;
}

RandomEventCtrl* RandomEventCtrl::Current() {
    return GamePlaySytem::instance ? GamePlaySytem::instance->_eventCtrl : nullptr;
}

float RandomEventCtrl::CheckDebuffNow(int kind) {
    const RandomEventCtrl* events = Current();
    return events ? events->CheckDebuff(kind) : 1.0f;
}

float RandomEventCtrl::CheckDebuff(int kind) const {
    for (const EachEvent& entry : eventProg.data) {
        if (entry.id == kind && IsActive(entry)) return eventData[static_cast<size_t>(kind)].debuff + 1.0f;
    }
    return 1.0f;
}

void RandomEventCtrl::EventCdDown(int kind) {
    if (!IsKnownKind(kind) || eventData[static_cast<size_t>(kind)].type != kCountBased) return;
    auto& entries = eventProg.data;
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        EachEvent& entry = entries[static_cast<size_t>(i)];
        if (entry.complete || eventData[static_cast<size_t>(entry.id)].type != kCountBased) continue;
        --entry.cd;
        if (entry.cd < 1) RemoveDebuff(i, false);
    }
}

void RandomEventCtrl::RemoveDebuff(int index, bool buyPeace) {
    auto& entries = eventProg.data;
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    EachEvent& entry = entries[static_cast<size_t>(index)];
    // A solved event that stayed on screen ends later by its time: it was solved, not ended by itself.
    if (!entry.complete) {
        RunStatistics& statistics = Engine::Current().Shared<RunStatistics>();
        (buyPeace ? statistics.events_solved : statistics.events_ended) += 1;
    }
    entry.complete = true;
    // Bought-off rain keeps falling, and the employees keep their (now happy) bubbles, until the
    // time is up; being complete, the event no longer slows anything. A count-based one would
    // never count down again once complete, so it ends at once.
    const bool staysOnScreen = buyPeace && (entry.id == kRain || entry.id == kGrumblingEmployees) &&
                               eventData[static_cast<size_t>(entry.id)].type == kTimeBased;
    if (staysOnScreen) {
        // The employees cheer up: their bubbles turn to the happy set.
        if (entry.id == kGrumblingEmployees) {
            ClearEffect(entry.id);
            ShowEffect(entry);
        }
        return;
    }
    const int kind = entry.id;
    ClearEffect(kind);
    // The popup must not stay up for an event that is gone: while it shows, no next event is drawn.
    const bool inPopup = _showing && entry.tid == currentEventTID;
    entries.erase(entries.begin() + index);
    if (inPopup) HideContent();
    // The exit is clear again: the cars the accident held leave, in the order their customers came back.
    if (kind == kCarAccident && MarketSystem::_instance) MarketSystem::_instance->ReleaseCar();
}

void RandomEventCtrl::Update(float deltaTime) {
    timeCount += deltaTime;
    if (timeCount < kTickSeconds) return;
    timeCount = 0.0f;
    Tick();
}

void RandomEventCtrl::ShowEffect(const EachEvent& entry) const {
    if (RandomEventEffect::_instance) RandomEventEffect::_instance->ShowEffect(entry.id, entry.complete);
}

void RandomEventCtrl::ClearEffect(int kind) const {
    if (RandomEventEffect::_instance) RandomEventEffect::_instance->ClearEffect(kind);
}

void RandomEventCtrl::Tick() {
    if (!_effectsRestored) {
        _effectsRestored = true;
        for (const EachEvent& entry : eventProg.data)
            ShowEffect(entry);
    }
    if (GamePlaySytem::instance && GamePlaySytem::instance->CheckInMainView()) {
        --eventProg.executeCd;
        if (eventProg.executeCd <= 0 && !_showing && !eventData.empty()) {
            RandomNextEvent();
            ShowContent();
        }
    }
    const int now = GamePlaySytem::CurrentTime();
    auto& entries = eventProg.data;
    for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
        const EachEvent& entry = entries[static_cast<size_t>(i)];
        if (eventData[static_cast<size_t>(entry.id)].type != kTimeBased || entry.cd > now) continue;
        RemoveDebuff(i, false);
    }
}

int RandomEventCtrl::FreshCd(const EventData& kind, int now) const {
    return kind.type == kCountBased ? kind.cd : DateTimeExtensions::AddSeconds(now, kind.cd);
}

void RandomEventCtrl::RandomNextEvent() {
    StartEvent(Engine::Current().random().Range(0, static_cast<int>(eventData.size())));
}

void RandomEventCtrl::StartEvent(int kind) {
    if (!IsKnownKind(kind)) return;
    const int now = GamePlaySytem::CurrentTime();
    const EventData& data = eventData[static_cast<size_t>(kind)];
    auto& entries = eventProg.data;
    EachEvent* entry = nullptr;
    for (EachEvent& candidate : entries) {
        if (candidate.id == kind) {
            entry = &candidate;
            break;
        }
    }
    if (!entry) {
        EachEvent fresh;
        fresh.id = kind;
        fresh.tid = std::to_string(kind) + "_" + std::to_string(now);
        fresh.cd = FreshCd(data, now);
        fresh.complete = false;
        entries.push_back(fresh);
        entry = &entries.back();
    } else if (IsActive(*entry) && !entry->complete) {
        entry->cd += data.cd;
    } else {
        // Solved, or run out and not yet cleared: it starts over.
        entry->complete = false;
        entry->cd = FreshCd(data, now);
    }
    currentEventTID = entry->tid;
    eventProg.executeCd = -1;
    Engine::Current().Shared<RunStatistics>().events_drawn += 1;
}

int RandomEventCtrl::FindEvent(const std::string& tid) const {
    const auto& entries = eventProg.data;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].tid == tid) return static_cast<int>(i);
    }
    return -1;
}

int RandomEventCtrl::PopupEvent() const {
    if (eventProg.data.empty()) return -1;
    const int found = FindEvent(currentEventTID);
    return found >= 0 ? found : 0;
}

const EachEvent* RandomEventCtrl::PopupEntry() const {
    const int index = PopupEvent();
    return index < 0 ? nullptr : &eventProg.data[static_cast<size_t>(index)];
}

const EventData* RandomEventCtrl::KindData(int kind) const {
    return IsKnownKind(kind) ? &eventData[static_cast<size_t>(kind)] : nullptr;
}

void RandomEventCtrl::ShowContent() {
    const int index = PopupEvent();
    if (index < 0) return;
    ShowEffect(eventProg.data[static_cast<size_t>(index)]);
    _showing = true;
    if (content) content->SetActive(true);
}

void RandomEventCtrl::HideContent() {
    if (eventProg.executeCd <= 0) eventProg.executeCd = nextEventCd;
    _showing = false;
    if (content) content->SetActive(false);
}

double RandomEventCtrl::SolvePrice() const {
    const int index = PopupEvent();
    const MarketView* view = MarketView::Current();
    if (index < 0 || !view) return 0.0;
    return view->CalculateProfits() *
           eventData[static_cast<size_t>(eventProg.data[static_cast<size_t>(index)].id)].cost;
}

bool RandomEventCtrl::CanPayMoney() const {
    const MarketView* view = MarketView::Current();
    return view && SolvePrice() <= view->money();
}

void RandomEventCtrl::ClickMoney() {
    const int index = PopupEvent();
    if (index < 0) return;
    // The button is disabled while the price is above the money; the check keeps a late tap
    // from driving the money below zero.
    if (!CanPayMoney()) return;
    MarketView::Current()->ModifyMoney(-SolvePrice());
    RemoveDebuff(index, true);
    HideContent();
}

void RandomEventCtrl::ClickVideo() {
    const int index = PopupEvent();
    if (index < 0 || !GameSDK::_instance) return;
    // The video may end after this event has run out or another has come; it solves the event
    // it was asked for, found again by its tag.
    const std::string tid = eventProg.data[static_cast<size_t>(index)].tid;
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    GameSDK::_instance->ShowRewardVideo(kVideoPlacement, [this, tid, alive] {
        if (!alive.expired()) Solve(tid);
    });
}

void RandomEventCtrl::Solve(const std::string& tid) {
    const int index = FindEvent(tid);
    if (index < 0) return;
    const bool inPopup = _showing && index == PopupEvent();
    RemoveDebuff(index, true);
    if (inPopup) HideContent();
}
