/*
 * Shows the current random event and passes the player's choice to RandomEventCtrl. Initialize
 * hooks up the buttons once. Follow compares what the controller wants with what PopUpSystem
 * shows, then fills, opens or hides the panel. The panel keeps no event state of its own: Fill
 * reads it all from the controller each time.
 */
#include "ui/RandomEventPopup.h"

#include <algorithm>
#include <iterator>

#include "common/ExtensionsUtil.h"
#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "meta/RandomEventCtrl.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketButton.h"
#include "ui/PopUpSystem.h"
#include "ui/TextFormat.h"

namespace {

// The remaining time reads in at most two units ("1m 30s").
constexpr int kTimeUnits = 2;

// Fill runs on every Follow while the event is wanted, so a label is written only when its text
// differs.
void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

void RandomEventPopup::Deserialize(FieldReader& fields) {
    Popup::Deserialize(fields);
    fields.ReadRef("title", title);
    fields.ReadRef("soluText", soluText);
    fields.ReadRef("moneyText", moneyText);
    fields.ReadRef("moneyBtn", moneyBtn);
    fields.ReadRef("videoBtn", videoBtn);
    fields.ReadRef("icon", icon);
}

void RandomEventPopup::Initialize() {
    // The listener ids are not kept, so nothing here could remove them; a second run would make
    // each click act twice.
    if (_initialized) return;
    _initialized = true;
    const auto link = gameObject()->LifetimeToken();
    // PopUpSystem adds its own listener that hides the panel. This one tells the controller, since
    // Follow opens the panel again for as long as the controller wants it shown.
    if (_closeButton) {
        _closeButton->onClick.AddListener(
            [] {
                if (RandomEventCtrl* events = RandomEventCtrl::Current()) events->HideContent();
            },
            link);
    }
    if (moneyBtn) {
        moneyBtn->onClick.AddListener(
            [] {
                if (RandomEventCtrl* events = RandomEventCtrl::Current()) events->ClickMoney();
            },
            link);
    }
    if (videoBtn) {
        videoBtn->onClick.AddListener(
            [] {
                if (RandomEventCtrl* events = RandomEventCtrl::Current()) events->ClickVideo();
            },
            link);
    }
}

void RandomEventPopup::Follow(PopUpSystem& popups) {
    const RandomEventCtrl* events = RandomEventCtrl::Current();
    const bool wanted = events && events->IsShowing() && events->PopupEntry();
    const bool shown = popups._currentPopup == this;
    // Another pop-up waits for the player's answer (a VIP car's offer): the news of the event waits for it.
    if (!shown && popups._currentPopup) return;
    // A wanted panel is refilled even when already open, which keeps the remaining time moving.
    // ShowPopup is called only when it is not open, because it would first hide the current
    // pop-up, this one included.
    if (wanted) {
        Fill(*events);
        if (!shown) popups.ShowPopup(this);
    } else if (shown) {
        popups.HidePopup();
    }
}

void RandomEventPopup::Fill(const RandomEventCtrl& events) {
    const EachEvent* entry = events.PopupEntry();
    if (!entry) return;
    const EventData* kind = events.KindData(entry->id);
    if (!kind) return;
    // Event ids count from 0 but the text keys from 1: id 0 reads "EVENT_INFO_1" and
    // "EVENT_SOLVE_1".
    const std::string number = std::to_string(entry->id + 1);
    const std::string remaining = RemainingText(*kind, *entry, GamePlaySytem::CurrentTime());
    // The debuff is stored as a fraction, so 0.25 is turned into 25 before the percent sign is
    // added.
    const std::string debuff = TextFormat::Decimals(kind->debuff * 100.0, 2, true) + "%";
    SetText(title, TextFormat::Format(LocalizedText("EVENT_INFO_" + number, "UI"), {remaining, debuff}));
    const std::string price = ExtensionsUtil::ToShortUnitWithUnits(events.SolvePrice());
    SetText(soluText, TextFormat::Format(LocalizedText("EVENT_SOLVE_" + number, "UI"), {price}));
    SetText(moneyText, price);
    if (moneyBtn) moneyBtn->interactable(events.CanPayMoney());
    // An id outside the icon table keeps the previous sprite, while the texts are still updated.
    if (icon && entry->id >= 0 && entry->id < static_cast<int>(std::size(kIcons)))
        icon->sprite = kIcons[entry->id];
}

// The entry's cd has two meanings: the actions left for a counted event, otherwise the end time on
// the same clock as `now`. With a cd of 1000 and a now of 910, 90 seconds are left. Both cases
// stop at 0, so an overdue event never shows a negative figure.
std::string RandomEventPopup::RemainingText(const EventData& kind, const EachEvent& entry, int now) {
    // A counted event ends after so many more actions: the number is a count, not a time.
    if (kind.type == RandomEventCtrl::kCountBased) return std::to_string(std::max(0, entry.cd));
    return IntExtensions::ToShortReadableTime(std::max(0, entry.cd - now), kTimeUnits,
                                              TimeExtensionsUtil::SECOND, TimeExtensionsUtil::DAY);
}
