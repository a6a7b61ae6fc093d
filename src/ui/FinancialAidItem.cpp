/*
 * Draws one aid offer and pays it out. SetData stores the offer and Refresh shows either the gem
 * button with its price or the video button with its cooldown. Both buttons lead to
 * ClickGetRaward, which takes gems on the spot or starts a video that ends in OnVideoComplete;
 * both ways then go through PayIncome. The cooldown is an end time in
 * GamePlaySytem::BuffCd.aidVideoCD, outside the row, so the seconds left are derived from it, and
 * incd tells Update whether to keep counting down.
 */
#include "ui/FinancialAidItem.h"

#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"

namespace {

const Color kGray{0.6f, 0.6f, 0.6f, 1.0f};
const Color kWhite{1.0f};

std::string ReadableTime(int seconds) {
    return IntExtensions::ToShortReadableTime(seconds, -1, TimeExtensionsUtil::SECOND,
                                              TimeExtensionsUtil::DAY);
}

// Leaves an object alone when it is already in the wanted state, so repeated refreshes cause no
// extra activation.
void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

int Now() {
    return GamePlaySytem::CurrentTime();
}

void SaveGame() {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_saveSystem) game->_saveSystem->Save();
}

} // namespace

void FinancialAidItem::Deserialize(FieldReader& fields) {
    fields.ReadRef("info", info);
    fields.ReadRef("timeNum_text", timeNum_text);
    fields.ReadRef("gemsBtn", gemsBtn);
    fields.ReadRef("gemBtnBG", gemBtnBG);
    fields.ReadRef("gemsNum_label", gemsNum_label);
    fields.ReadRef("videoBtn", videoBtn);
    fields.ReadRef("videoBtnBG", videoBtnBG);
    fields.ReadRef("videoBtnView", videoBtnView);
    fields.ReadRef("countdown", countdown);
}

void FinancialAidItem::Awake() {
    const auto token = gameObject()->LifetimeToken();
    // One handler serves both buttons, because ClickGetRaward chooses the way to pay from
    // faData.aType. The token ties the listeners to this object's lifetime.
    for (MarketButton* button : {gemsBtn, videoBtn}) {
        if (button) button->onClick.AddListener([this] { ClickGetRaward(); }, token);
    }
}

void FinancialAidItem::SetData(const FinancialAidModel& model, std::function<void()> refreshAll) {
    faData = model;
    refreshCallback = std::move(refreshAll);
    Refresh();
}

std::string FinancialAidItem::DurationText(int minutes) {
    // 120 leaves no remainder and gives "2h"; 90 leaves 30, so the minutes are kept whole as
    // "90m".
    return minutes % 60 == 0 ? std::to_string(minutes / 60) + "h" : std::to_string(minutes) + "m";
}

void FinancialAidItem::Refresh() {
    const bool gems = faData.aType == FinancialAidType::gems;
    SetShown(gemsBtn ? gemsBtn->gameObject() : nullptr, gems);
    SetShown(videoBtn ? videoBtn->gameObject() : nullptr, !gems);
    if (gems) {
        const MarketView* view = MarketView::Current();
        // The gray is just a look, also used when there is no market view; whether a click
        // succeeds is decided by PayPrice.
        const bool affordable = view && view->QuotePrice(Currency::Premium, faData.cost).affordable;
        if (gemBtnBG) gemBtnBG->color = affordable ? kWhite : kGray;
        SetText(gemsNum_label, std::to_string(faData.cost));
    } else {
        // An end time equal to now gives 0 and counts as over, which agrees with the test in
        // ClickGetRaward.
        const int left = GamePlaySytem::BuffCd.aidVideoCD - Now();
        if (left > 0) {
            ShowCooldown(left);
        } else {
            ShowAvailable();
        }
    }
    SetText(info, TextFormat::Format(LocalizedText("FINANCIAL_AID_TIME", "UI"),
                                     {ReadableTime(faData.timeOfIncome * 60)}));
    SetText(timeNum_text, DurationText(faData.timeOfIncome));
}

void FinancialAidItem::ShowCooldown(int secondsLeft) {
    if (videoBtnBG) videoBtnBG->color = kGray;
    SetShown(videoBtnView, false);
    SetText(countdown, ReadableTime(secondsLeft));
    incd = true;
}

void FinancialAidItem::ShowAvailable() {
    if (videoBtnBG) videoBtnBG->color = kWhite;
    SetShown(videoBtnView, true);
    SetText(countdown, "");
    incd = false;
}

// Redraws at most about once a second. The label is computed from the stored end time rather than
// from timeCount, so dropping the fraction on reset does not make the countdown drift.
void FinancialAidItem::Update(float deltaTime) {
    if (faData.aType != FinancialAidType::video || !incd) return;
    timeCount += deltaTime;
    if (timeCount < 1.0f) return;
    timeCount = 0.0f;
    const int left = GamePlaySytem::BuffCd.aidVideoCD - Now();
    if (left > 0) {
        SetText(countdown, ReadableTime(left));
    } else {
        ShowAvailable();
    }
}

void FinancialAidItem::ClickGetRaward() {
    MarketView* view = MarketView::Current();
    if (!view) return;
    if (faData.aType == FinancialAidType::gems) {
        // The payment comes before the reward, so a refused price leaves without paying any
        // income.
        if (!view->PayPrice(Currency::Premium, faData.cost)) return;
        PayIncome();
        if (refreshCallback) refreshCallback();
        return;
    }
    const int clickTime = Now();
    if (clickTime < GamePlaySytem::BuffCd.aidVideoCD || !GameSDK::_instance) return;
    // The video can outlast this row, so the callback tests the token before it touches any
    // member.
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    GameSDK::_instance->ShowRewardVideo(kVideoId, [this, alive, clickTime] {
        if (!alive.expired()) OnVideoComplete(clickTime);
    });
}

void FinancialAidItem::OnVideoComplete(int clickTime) {
    // The cooldown counts from the click, so watching time is part of it: a click at 1000 with a
    // cost of 30 minutes ends it at 1000 + 1800 = 2800.
    GamePlaySytem::BuffCd.aidVideoCD = clickTime + faData.cost * 60;
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_achvCtrl) game->_achvCtrl->SetProgress(kVideoAchievement, AchievementCtrl::kAddOne);
    // The end time is already set here, so the save inside PayIncome runs after both the cooldown
    // and the money have changed.
    PayIncome();
    ShowCooldown(faData.cost * 60);
}

void FinancialAidItem::PayIncome() {
    MarketView* view = MarketView::Current();
    if (!view) return;
    // With profits of 200 and a timeOfIncome of 30, this credits 6000.
    view->ModifyMoney(view->CalculateProfits() * faData.timeOfIncome);
    SaveGame();
    UISystem* menus = UISystem::instance;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (menus && menus->_uiEffect && rect) {
        // The burst starts from the middle of the row; without a rectangle or an effect controller
        // the income is still paid.
        const ScreenRect where = rect->screenRect();
        menus->_uiEffect->BombMoney(
            Vector3(where.x + where.width / 2.0f, where.y + where.height / 2.0f, 0.0f));
    }
}
