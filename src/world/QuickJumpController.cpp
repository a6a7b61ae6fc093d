/*
 * Turns the market's state into places for three side tags, and a tap on a tag into a camera move.
 * Start sets the tags in their first places, wires their buttons and listens to money notices;
 * each notice rechecks the parking and office tags, while the money tag changes through
 * SetMoneyState. SlideTo makes the sideways moves and remembers where each running one ends, and
 * Restack makes the vertical ones. The two directions are separate tweens with separate targets,
 * so replacing one leaves the other running.
 */
#include "world/QuickJumpController.h"

#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "simulation/ParkingVisualModel.h"
#include "world/CameraMovementController.h"

QuickJumpController* QuickJumpController::instance = nullptr;

namespace {

// The zones the office and vending machine tags jump to.
constexpr const char* kOfficeZone = "OFFICE";
constexpr const char* kVendingMachineZone = "VENDINGMACHINE_1";

} // namespace

QuickJumpController::QuickJumpController() {
    instance = this;
}

QuickJumpController::~QuickJumpController() {
    // A newer controller may have taken the slot already; the end of the older one must not empty
    // it.
    if (instance == this) instance = nullptr;
}

void QuickJumpController::Deserialize(FieldReader& fields) {
    fields.ReadRef("parkingTag", parkingTag);
    fields.ReadRef("officeTag", officeTag);
    fields.ReadRef("moneyTag", moneyTag);
    fields.ReadRefs("officeIcon", officeIcon);
    fields.Read("img_icon", img_icon);
    std::vector<float> places;
    fields.Read("tagPosX", places);
    // Only a list of exactly three places is taken. With another length the places stay as they
    // were, so the three indexes used below are valid.
    if (places.size() == tagPosX.size()) std::copy(places.begin(), places.end(), tagPosX.begin());
    fields.Read("deltaTime", deltaTime);
    fields.Read("deltaY", deltaY);
}

void QuickJumpController::Start() {
    // The order of this list is the order of the rows: office above money. The parking tag stays
    // out of it because the rows are measured from it.
    tags.clear();
    for (RectTransform* tag : {officeTag, moneyTag}) {
        if (tag) tags.push_back(tag);
    }
    // The first places are set at once, without a slide, and before the checks below, because
    // SlideTo compares its goal with the x a tag has now.
    if (parkingTag) parkingTag->anchoredPosition.x = tagPosX[kOneItem];
    for (RectTransform* tag : tags)
        tag->anchoredPosition.x = tagPosX[kHidden];
    ListenToTap(parkingTag, &QuickJumpController::OnParkingTagClick);
    ListenToTap(officeTag, &QuickJumpController::OnOfficeTagClick);
    ListenToTap(moneyTag, &QuickJumpController::OnMoneyTagClick);
    if (MarketView* view = MarketView::Current()) {
        view->notice.AddEvent(kNoticeKey, [this](double money) { CheckMoney(money); });
        CheckParking(view->money());
    }
    CheckOffice();
}

void QuickJumpController::OnDestroy() {
    if (MarketView* view = MarketView::Current()) view->notice.RemoveEvent(kNoticeKey);
}

void QuickJumpController::CheckMoney(double money) {
    CheckParking(money);
    CheckOffice();
}

void QuickJumpController::CheckParking(double /*money*/) {
    MarketView* view = MarketView::Current();
    if (!view || !parkingTag) return;
    // The tag points at the lot when one of its purchases would go through, by the market's own quotes.
    const bool affordable =
        view->QuoteParking().affordable || view->QuoteResearch(ZoneId::kParking).affordable;
    SlideTo(parkingTag, tagPosX[affordable ? kTwoItems : kOneItem], false);
}

void QuickJumpController::CheckOffice() {
    MarketView* view = MarketView::Current();
    if (!view || !officeTag) return;
    const bool gems = view->isOfficeFreeGemsCdOver();
    const bool build = view->CanBuildNewShop();
    // Each entry is the icon slot its item takes, or -1 when the item is not ready. Both ready
    // gives {0, 1}; only a shop to build gives {-1, 0}, so the build sprite moves up to the first
    // icon and leaves no gap.
    officeState[0] = gems ? 0 : -1;
    officeState[1] = build ? (gems ? 1 : 0) : -1;
    for (size_t i = 0; i < officeState.size(); ++i) {
        const int slot = officeState[i];
        // The template's lists may be shorter than two entries, so slot and sprite are both
        // checked before use.
        if (slot < 0 || static_cast<size_t>(slot) >= officeIcon.size() || i >= img_icon.size()) continue;
        if (Image* icon = officeIcon[static_cast<size_t>(slot)]) icon->sprite = img_icon[i];
    }
    const Place place = gems && build ? kTwoItems : gems || build ? kOneItem : kHidden;
    // Restack judges by x whether a tag is showing. A leaving tag is therefore given the whole
    // slide to get out, while for other moves a third of it is waited: 0.5 against about 0.17
    // seconds with the default time.
    if (SlideTo(officeTag, tagPosX[place], false))
        RestackAfter(place == kHidden ? deltaTime : deltaTime / 3.0f);
}

void QuickJumpController::SetMoneyState(int id, bool isOk) {
    if (id < 0 || static_cast<size_t>(id) >= haveMoneyGet.size()) return;
    // The flag is kept even when there is no tag, and an id other than 0 or 1 has been turned away
    // before it could index the array.
    haveMoneyGet[static_cast<size_t>(id)] = isOk;
    if (!moneyTag) return;
    // One tag serves both sources, so it leaves only when both are empty: if the booth is emptied
    // while the machine still has money, the tag stays.
    if (haveMoneyGet[kParkingFee] || haveMoneyGet[kVendingMachine]) {
        if (SlideTo(moneyTag, tagPosX[kOneItem], false)) RestackAfter(deltaTime / 3.0f);
    } else {
        SlideTo(moneyTag, tagPosX[kHidden], true);
    }
}

void QuickJumpController::Restack() {
    if (!parkingTag) return;
    Scheduler& scheduler = Engine::Current().scheduler();
    // Hidden tags take no row. With the parking tag at y 100 and a row height of 140, two showing
    // tags go to -40 and -180; if the office tag is hidden, the money tag gets -40.
    int row = 1;
    for (RectTransform* tag : tags) {
        if (tag->anchoredPosition.x <= tagPosX[kHidden] + kShowingMargin) continue;
        const float y = parkingTag->anchoredPosition.y - deltaY * static_cast<float>(row);
        ++row;
        // An earlier vertical slide may still be running, and two tweens on one y would pull
        // against each other.
        scheduler.KillTarget(&tag->anchoredPosition.y);
        scheduler
            .To([tag] { return tag->anchoredPosition.y; },
                [tag](float value) { tag->anchoredPosition.y = value; }, y, deltaTime / 3.0f)
            .SetTarget(&tag->anchoredPosition.y)
            .SetLink(tag->gameObject()->LifetimeToken());
    }
}

void QuickJumpController::OnParkingTagClick() {
    MarketView* view = MarketView::Current();
    if (view && view->_parkingVisualModel)
        CameraMovementController::MoveCamera(view->_parkingVisualModel->_parkingCountDisplayer, kJumpSeconds);
}

void QuickJumpController::OnOfficeTagClick() {
    if (MarketView* view = MarketView::Current())
        CameraMovementController::MoveCamera(view->GetTransformForZone(kOfficeZone), kJumpSeconds);
}

void QuickJumpController::OnMoneyTagClick() {
    MarketView* view = MarketView::Current();
    if (!view) return;
    // When both sources wait, the booth comes first; the machine is reached once the booth's flag
    // is off.
    if (haveMoneyGet[kParkingFee]) {
        if (view->_parkingVisualModel)
            CameraMovementController::MoveCamera(view->_parkingVisualModel->_parkingManager, kJumpSeconds);
    } else if (haveMoneyGet[kVendingMachine]) {
        CameraMovementController::MoveCamera(view->GetTransformForZone(kVendingMachineZone), kJumpSeconds);
    }
}

bool QuickJumpController::SlideTo(RectTransform* tag, float x, bool restackAtEnd) {
    // Money notices come with every payment: a slide restarted by each would never arrive.
    const auto running = _slideEnd.find(tag);
    // The goal is compared with the end of the running slide, or with the real x when none runs. A
    // tag at -250 on its way to -190 is left alone if asked for -190 again, but turns back if
    // asked for -335.
    if (running != _slideEnd.end() ? running->second == x : tag->anchoredPosition.x == x) return false;
    Scheduler& scheduler = Engine::Current().scheduler();
    scheduler.KillTarget(&tag->anchoredPosition.x);
    _slideEnd[tag] = x;
    scheduler
        .To([tag] { return tag->anchoredPosition.x; },
            [tag](float value) { tag->anchoredPosition.x = value; }, x, deltaTime)
        .SetTarget(&tag->anchoredPosition.x)
        .SetLink(gameObject()->LifetimeToken())
        .OnComplete([this, tag, restackAtEnd] {
            // With the entry gone, the next call compares with the tag's real x again.
            _slideEnd.erase(tag);
            if (restackAtEnd) Restack();
        });
    return true;
}

// Calls may overlap: each Restack works out the rows from where the tags stand then, and replaces
// the slides of the one before.
void QuickJumpController::RestackAfter(float seconds) {
    Engine::Current().scheduler().DelayedCall(
        seconds, [this] { Restack(); }, gameObject()->LifetimeToken());
}

// Taking the handler as a member pointer lets the three tags share this wiring. A tag that is
// absent or has no Button simply gets no tap.
void QuickJumpController::ListenToTap(RectTransform* tag, void (QuickJumpController::*handler)()) {
    if (!tag) return;
    if (auto* button = tag->gameObject()->GetComponent<Button>())
        button->onClick.AddListener([this, handler] { (this->*handler)(); }, gameObject()->LifetimeToken());
}
