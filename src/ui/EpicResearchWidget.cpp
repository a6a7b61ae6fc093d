/*
 * Shows one research for sale and carries out its purchase. LoadData stores the record, binds the
 * click once and hands the price button its currency, price and quote; the refresh methods then
 * derive texts, colours and visibility from _model and _isComplete. A click goes to BuyInGame,
 * which pays, runs the effect found in kEffects, saves and refreshes. Ownership is read back from
 * the preferences, through the flags in the same table or, for SCHOOL, from a value of its own.
 */
#include "ui/EpicResearchWidget.h"

#include <array>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "common/LocalizationService.h"
#include "common/LocalizedText.h"
#include "common/NumberCulture.h"
#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "simulation/TaskQueue.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"

namespace {

using Type = PremiumResearchStaticModel::eResearchType;

// Indexed by the enum's numeric value, so the order must follow eResearchType exactly. The names
// also form the text key of the description.
constexpr std::array<std::string_view, 17> kTypeNames{
    "CLIENTS_SPEED",     "SHOP_SPEED_MULT", "CASHIER_SPEED_MULT", "FAMILY_MULT",    "SALARY_COST_MULT",
    "CASHIER_COST_MULT", "EVOLUTION_MULT",  "MAX_VIDEO_POWER_UP", "SHOP_COST_MULT", "VIP_REWARD_BONUS_MULT",
    "GENERAL_MANAGER",   "QUALITY_SEAL",    "MONEY_VAN_MULT",     "USHER",          "SANITATIONWORKER",
    "POLICE_STATION",    "SCHOOL",
};

// The research's effect and the flag that says it is owned.
struct ResearchEffect {
    std::string_view id;
    void (GamePlaySytem::*apply)();
    const PreferenceKey<int>* owned;
};

// Keyed by the record's id, which is not the same as the type names above: LABOUR_SUBSIDY is no
// type name, though USHER stands in both lists. An id without an entry has no effect and counts as
// unknown.
const std::array<ResearchEffect, 11> kEffects{{
    {"SANITATIONWORKER", &GamePlaySytem::IncreaseCarNum, &PrefKeys::CarNumUp},
    {"COMPULSIVE_CLIENTS", &GamePlaySytem::IncreaseClientSpeed, &PrefKeys::ClientSpeed},
    {"POLICE_STATION", &GamePlaySytem::BuildPoliceStation, &PrefKeys::PoliceStation},
    {"USHER", &GamePlaySytem::UnlockUsher, &PrefKeys::Usher},
    {"LABOUR_SUBSIDY", &GamePlaySytem::ReduceSalaryCost, &PrefKeys::SalaryCost},
    {"MARKETING_VIP", &GamePlaySytem::IncreaseRewardVip, &PrefKeys::RewardVip},
    {"SCHOOL", &GamePlaySytem::BuildSchool, nullptr},
    {"TAX_REDUCTIONS", &GamePlaySytem::IncreaseCityEarning, &PrefKeys::CityEarning},
    {"PRIME_TIME", &GamePlaySytem::IncreaseMarketing, &PrefKeys::Marketing},
    {"PROVIDER_AGREEMENT", &GamePlaySytem::ReduceCashierCost, &PrefKeys::CashierCost},
    {"ROBOTIC_ASSISTANCE", &GamePlaySytem::IncreaseCheckoutSpeed, &PrefKeys::CheckoutSpeed},
}};

constexpr std::string_view kPoliceStation = "POLICE_STATION";
constexpr std::string_view kSchool = "SCHOOL";
constexpr std::string_view kGuardingShop = "MEAT";
// The price turns this yellow while the player can pay.
const Color kAffordable{1.0f, 0.92f, 0.016f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

const ResearchEffect* FindEffect(std::string_view id) {
    for (const ResearchEffect& effect : kEffects)
        if (effect.id == id) return &effect;
    return nullptr;
}

// Lower case as the language writes it ("É" becomes "é", "Д" becomes "д").
std::string LowerCase(const std::string& text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    const std::string locale(NumberCulture::LocaleOf(LocalizationService::Current().CurrentCode()));
    unicode.toLower(icu::Locale(locale.c_str()));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// Changes a to z alone, whatever the locale, which suits text keys: "usher" becomes "USHER", and
// other bytes stay as they are.
std::string UpperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

std::string_view EpicResearchWidget::TypeName(Type type) {
    const auto index = static_cast<size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view{};
}

// On false, `type` keeps the value the caller gave it.
bool EpicResearchWidget::TypeFromName(std::string_view name, Type& type) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) {
            type = static_cast<Type>(i);
            return true;
        }
    }
    return false;
}

void EpicResearchWidget::Deserialize(FieldReader& fields) {
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_desLabel", _desLabel);
    fields.ReadRef("_icon", _icon);
    fields.ReadRef("_priceTitleLabel", _priceTitleLabel);
    fields.ReadRef("_priceValueLabel", _priceValueLabel);
    fields.ReadRef("_currencyIcon", _currencyIcon);
    fields.Read("img_gems", img_gems);
    fields.Read("img_money", img_money);
    fields.ReadRef("_priceReactiveBtn", _priceReactiveBtn);
    fields.ReadRef("_upgradeButton", _upgradeButton);
    fields.ReadRef("_completeObject", _completeObject);
    fields.ReadRef("_inProgressObject", _inProgressObject);
}

void EpicResearchWidget::LoadData(const PremiumResearchStaticModel& model) {
    _model = model;
    // A second LoadData must not add another listener, or one click would call BuyInGame twice.
    // The single listener reads _model at the click, so it follows a newly loaded record.
    if (_upgradeButton && !_clickBound) {
        _clickBound = true;
        _upgradeButton->onClick.AddListener([this] { BuyInGame(); }, gameObject()->LifetimeToken());
    }
    RefreshText();
    if (_icon) _icon->sprite = model.icon;
    if (_currencyIcon) _currencyIcon->sprite = model.currency == Currency::Premium ? img_gems : img_money;
    if (_priceReactiveBtn) {
        _priceReactiveBtn->SetCurrency(model.currency);
        // Copied into the quote, which therefore does not depend on this widget; each LoadData
        // installs a new one. Without a view the quote still carries this price.
        const Currency currency = model.currency;
        const double price = model.prices;
        _priceReactiveBtn->SetQuote([currency, price] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuotePrice(currency, price) : PurchaseQuote{currency, price, price};
        });
        _priceReactiveBtn->requiredPrice(price);
        _priceReactiveBtn->SetPrice();
    }
    RefreshButtonColor();
    RefreshVisuals();
}

void EpicResearchWidget::RefreshText() {
    if (_titleLabel) _titleLabel->text = LocalizedText(UpperCase(_model.id), "RESEARCHES");
    if (_desLabel) {
        // The format is lower-cased before the values go in, so the bonus is unaffected. The shop
        // name is lowered on its own and is empty for a research without a shop.
        const std::string format =
            LowerCase(LocalizedText(std::string(TypeName(_model.type)) + "_DESC", "RESEARCHES"));
        const std::string shop =
            _model.shop.empty() ? std::string() : LowerCase(LocalizedText(_model.shop, "SHOPS"));
        _desLabel->text = TextFormat::Format(format, {_model._bonus, shop});
    }
}

void EpicResearchWidget::RefreshButtonColor() {
    if (_priceTitleLabel) _priceTitleLabel->text = LocalizedText("UPGRADE_TEXT", "UI");
    if (!_priceReactiveBtn) return;
    // The button is refreshed before the colour is chosen, because the choice reads its
    // interactable state.
    _priceReactiveBtn->Refresh();
    const Color color = _priceReactiveBtn->interactable ? kAffordable : kWhite;
    if (_priceTitleLabel) _priceTitleLabel->color = color;
    if (_priceValueLabel) _priceValueLabel->color = color;
}

bool EpicResearchWidget::IsKnown(std::string_view id) {
    return FindEffect(id) != nullptr;
}

bool EpicResearchWidget::IsOwned(std::string_view id) {
    const PreferenceStore& store = Engine::Current().preferences();
    // SCHOOL has no flag in kEffects: a VendingImprove value above zero counts as owned, while the
    // other entries need their flag to be exactly 1.
    if (id == kSchool) {
        return store.GetFloat(PrefKeys::VendingImprove.name, PrefKeys::VendingImprove.defaultValue) > 0.0f;
    }
    const ResearchEffect* effect = FindEffect(id);
    return effect && effect->owned && store.GetInt(effect->owned->name, effect->owned->defaultValue) == 1;
}

void EpicResearchWidget::RefreshVisuals() {
    if (IsOwned(_model.id)) _isComplete = true;
    if (_model.id == kPoliceStation || _model.id == kSchool) {
        const MarketView* view = MarketView::Current();
        // These two stay hidden until the MEAT shop is built, and also while there is no view.
        // RefreshVisuals has to run again after the shop is built for them to appear.
        SetShown(gameObject(), view && view->IsBuild(kGuardingShop));
    }
    SetShown(_completeObject, _isComplete);
    if (_upgradeButton) SetShown(_upgradeButton->gameObject(), !_isComplete);
    RefreshButtonColor();
    RefreshText();
}

void EpicResearchWidget::BuyInGame() {
    MarketView* view = MarketView::Current();
    // The checks run left to right, so PayPrice is reached only with a view and an unfinished
    // research. A refused payment returns before anything in this widget changes.
    if (_isComplete || !view || !view->PayPrice(_model.currency, _model.prices)) return;
    ProcessResearchUpgrade(_model.id);
    _isComplete = true;
    // Saving comes after the payment and the effect, so that the save is made with both in place.
    if (GamePlaySytem* game = GamePlaySytem::instance; game && game->_saveSystem) game->_saveSystem->Save();
    RefreshButtonColor();
    RefreshVisuals();
}

void EpicResearchWidget::ProcessResearchUpgrade(const std::string& id) {
    GamePlaySytem* game = GamePlaySytem::instance;
    const ResearchEffect* effect = FindEffect(id);
    if (!game || !effect) return;
    (game->*(effect->apply))();
    if (id != kPoliceStation && id != kSchool) return;
    // The guide waits for the menu to close, so it points at the new building, not at the menu.
    const bool police = id == kPoliceStation;
    // The callbacks capture just the bool and look the controller up when they run, so they do not
    // need this widget to exist any more; without a controller no guide is shown.
    TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [police] {
        TutorialController* tutorial = TutorialController::_instance;
        if (!tutorial) return;
        tutorial->AddGuideTrigger([police] {
            if (TutorialController* guide = TutorialController::_instance)
                police ? guide->ShowPoliceGuide() : guide->ShowSchoolGuide();
        });
    });
}
