/*
 * Shows the money earned during an absence, lets one multiplier raise it, and pays it into the
 * market's money. _moneyEarned is the amount on offer and _credited the part already paid;
 * CreditUpTo pays the difference, which lets the video path pay in steps. GetFocus opens an offer,
 * the button handlers change _moneyEarned and the multiplier flags, and Refresh redraws everything
 * from that state. Closing by any button goes through CanClose and Close, which pays what remains
 * and saves.
 */
#include "ui/WelcomeBackMenu.h"

#include "common/ExtensionsUtil.h"
#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"
#include "ui/UIAnimations.h"
#include "ui/UISystem.h"

namespace {

const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 0.85f, 0.2f, 1.0f};
const Color kWhite{1.0f};

void SaveGame() {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_saveSystem) game->_saveSystem->Save();
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Takes either the button itself or the object that carries it; the object is searched only when
// no button is given, and with neither found nothing is bound.
void Listen(GameObject* object, MarketButton* button, std::function<void()> action,
            std::weak_ptr<const void> token) {
    if (!button && object) button = object->GetComponent<MarketButton>();
    if (button) button->onClick.AddListener(std::move(action), std::move(token));
}

} // namespace

void WelcomeBackMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_body", _body);
    fields.ReadRef("_x2Frame", _x2Frame);
    fields.ReadRef("_x3Frame", _x3Frame);
    fields.ReadRef("_moneyEarnedLabel", _moneyEarnedLabel);
    fields.ReadRef("_moneyUnitLabel", _moneyUnitLabel);
    fields.ReadRef("_videoButton", _videoButton);
    fields.ReadRef("_premiumReactive", _premiumReactive);
    fields.ReadRef("_premiumButton", _premiumButton);
    fields.ReadRef("_premiumAmountLabel", _premiumAmountLabel);
    fields.ReadRef("_premiumLabel", _premiumLabel);
    fields.ReadRef("_incomeNormalTimeLabel", _incomeNormalTimeLabel);
    fields.ReadRef("_incomeMaxTimeLabel", _incomeMaxTimeLabel);
    fields.ReadRef("_multipliedLabel", _multipliedLabel);
    fields.ReadRef("_normalUserWidget", _normalUserWidget);
    fields.ReadRef("_continueButton", _continueButton);
}

void WelcomeBackMenu::Awake() {
    // The buttons stay bound for the life of the menu; each handler checks the offer's state.
    const auto token = gameObject()->LifetimeToken();
    Listen(
        _videoButton, nullptr, [this] { OnMultiplyButtonClick(); }, token);
    Listen(
        _premiumButton, nullptr, [this] { SecondMultiplyEarnings(); }, token);
    Listen(
        nullptr, _continueButton, [this] { OnContinueButtonClick(); }, token);
}

void WelcomeBackMenu::InitializeInternal() {
    _moneyEarnedBasicColor = kBlack;
    _moneyUnitBasicColor = kBlack;
    _moneyEarnedMultipliedColor = kBlack;
    _moneyUnitMultipliedColor = kBlack;
    _goldLabelColor = kYellow;
    _brownLabelColor = kYellow;
    // Comes after the colours, because GetFocus ends in a Refresh that paints the labels with
    // them.
    GetFocus();
}

// Starts the offer's bookkeeping from zero but leaves _moneyEarned alone, so the amount has to be
// set separately. Run it once per offer: with _credited back at 0, the next credit pays the whole
// amount again.
void WelcomeBackMenu::GetFocus() {
    _firstMultiplierBought = false;
    _secondMultiplierBought = false;
    isMultiply = false;
    _credited = 0.0;
    _closed = false;
    if (_premiumReactive) _premiumReactive->SetCurrency(Currency::Premium);
    if (_incomeNormalTimeLabel) {
        _incomeNormalTimeLabel->text =
            TextFormat::Format(LocalizedText("UI_WELCOMEBACK_MENU_MAX_TIME", "UI"), {kMaxHours});
    }
    if (_incomeMaxTimeLabel) _incomeMaxTimeLabel->text = LocalizedText("UI_MULTIPLY_INCOME", "UI");
    Refresh();
}

void WelcomeBackMenu::Refresh() {
    const int cost = MarketConfigurationStaticModel::multiplyCost;
    if (_premiumReactive) _premiumReactive->requiredPrice(cost);
    const MarketView* view = MarketView::Current();
    // The gem price is gold when the player can afford it, exactly enough included, and white when
    // short or when there is no market view.
    const Color gemText = view && view->gems() >= cost ? _goldLabelColor : kWhite;
    if (_premiumAmountLabel) _premiumAmountLabel->color = gemText;
    if (_premiumLabel) _premiumLabel->color = gemText;
    // Either multiplier swaps both purchase buttons for the label that names the one applied, so a
    // second cannot be chosen.
    const bool multiplied = AnyMultiplier();
    SetShown(_x2Frame, _firstMultiplierBought);
    SetShown(_x3Frame, _secondMultiplierBought);
    SetShown(_videoButton, !multiplied);
    SetShown(_premiumButton, !multiplied);
    SetShown(_multipliedLabel ? _multipliedLabel->gameObject() : nullptr, multiplied);
    if (!multiplied && _premiumAmountLabel) {
        _premiumAmountLabel->text =
            TextFormat::Format(LocalizedText("UI_WELCOMEBACK_MENU_PREMIUM_AMOUNT", "UI"), {cost});
    }
    if (multiplied && _multipliedLabel) {
        _multipliedLabel->text =
            TextFormat::Format(LocalizedText("UI_WELCOMEBACK_MENU_MULTIPLIED_LABEL", "UI"),
                               {_firstMultiplierBought ? "x2" : "x3"});
    }
    std::string unit;
    // Splits the amount into a short number and its unit, since the two have separate labels and
    // colours.
    const std::string number = ExtensionsUtil::ToShortUnit(_moneyEarned, unit);
    if (_moneyEarnedLabel) {
        _moneyEarnedLabel->text = number;
        _moneyEarnedLabel->color = multiplied ? _moneyEarnedMultipliedColor : _moneyEarnedBasicColor;
    }
    if (_moneyUnitLabel) {
        _moneyUnitLabel->text = unit;
        _moneyUnitLabel->color = multiplied ? _moneyUnitMultipliedColor : _moneyUnitBasicColor;
    }
}

void WelcomeBackMenu::OnMultiplyButtonClick() {
    if (_closed || AnyMultiplier()) return;
    // The save that goes with the video moves the save's time forward, which ends the offer on
    // the next start: the plain offer goes into the till first, so a game killed meanwhile keeps it.
    CreditUpTo(_moneyEarned);
    if (GamePlaySytem::instance) _videoStartTimestamp = GamePlaySytem::instance->NowTime();
    if (!GameSDK::_instance) return;
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    GameSDK::_instance->ShowRewardVideo(kVideoId, [this, alive] {
        if (!alive.expired()) FirstMultiplyEarnings();
    });
}

void WelcomeBackMenu::FirstMultiplyEarnings() {
    // _closed is deliberately not checked, unlike in the other handlers: the video may end after
    // the menu was closed, and its reward still counts. A tripling bought meanwhile makes it do
    // nothing.
    if (AnyMultiplier()) return;
    _firstMultiplierBought = true;
    _secondMultiplierBought = false;
    _moneyEarned *= 2.0;
    isMultiply = true;
    // The plain offer is already in the till; the doubling adds the rest, even when the player
    // has left the menu meanwhile.
    if (_credited > 0.0) CreditUpTo(_moneyEarned);
    Refresh();
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kVideoAchievement, AchievementCtrl::kAddOne);
}

void WelcomeBackMenu::SecondMultiplyEarnings() {
    if (_closed || AnyMultiplier()) return;
    MarketView* view = MarketView::Current();
    const int cost = MarketConfigurationStaticModel::multiplyCost;
    if (!view || view->gems() < cost) return;
    // The gems are taken at once, while the tripled money is paid on closing. After an earlier
    // video request had credited 500, the offer becomes 1500 and Close pays 1000.
    view->gems(view->gems() - cost);
    _secondMultiplierBought = true;
    _firstMultiplierBought = false;
    _moneyEarned *= 3.0;
    isMultiply = true;
    Refresh();
}

void WelcomeBackMenu::OnContinueButtonClick() {
    if (!CanClose()) return;
    Close();
}

void WelcomeBackMenu::OnNativeBackButtonClick() {
    OnContinueButtonClick();
}

void WelcomeBackMenu::OnBackButtonClicked() {
    if (!CanClose()) return;
    // Halved before Close, which credits whatever _moneyEarned holds: an offer of 500 pays 250. If
    // a video request has already credited the 500, the lower target adds nothing and takes
    // nothing back.
    if (!isMultiply) _moneyEarned *= 0.5;
    Close();
}

// Refuses while the menu is hidden, already closed or in a transition; without a UISystem there is
// no transition to wait for.
bool WelcomeBackMenu::CanClose() const {
    const UISystem* menus = UISystem::instance;
    return IsVisible && !_closed && !(menus && menus->IsMenuTransitioning);
}

void WelcomeBackMenu::Close() {
    // Set first, so that further taps while the menu hides can neither close it again nor start a
    // purchase.
    _closed = true;
    if (UISystem::instance) UISystem::instance->HideCurrentMenu();
    CreditUpTo(_moneyEarned);
}

// Treats `amount` as a total for the offer, not as a sum to add, so repeating a call with the same
// total pays nothing more. A smaller total never withdraws money. The save runs even when nothing
// was added, but without a market view there is neither payment nor save.
void WelcomeBackMenu::CreditUpTo(double amount) {
    MarketView* view = MarketView::Current();
    if (!view) return;
    if (amount > _credited) {
        view->ModifyMoney(amount - _credited);
        _credited = amount;
    }
    SaveGame();
}

Sequence& WelcomeBackMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_header, {_body}, duration);
}

Sequence& WelcomeBackMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_header, {_body}, duration);
}
