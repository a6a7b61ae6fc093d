#include "core/MarketSystem.h"

#include <limits>

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "meta/RandomEventCtrl.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/Transform.h"
#include "simulation/PeopleController.h"

MarketSystem* MarketSystem::_instance = nullptr;

MarketSystem::MarketSystem() {
    _instance = this;
}

MarketSystem::~MarketSystem() {
    if (_instance == this) _instance = nullptr;
}

void MarketSystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("_view", _view);
}

void MarketSystem::Init() {
    if (_view) {
        _view->Init();
    } else {
        Log::Error("MarketSystem: no market view; the market stays empty");
    }
    IsCarSpawnEnabled = true;
}

void MarketSystem::Tick(float deltaTime) {
    if (timeToEndProduction > 0.0f) timeToEndProduction -= deltaTime;
}

double MarketSystem::PaymentFor(double accumulatedCash) const {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return accumulatedCash;
    const double incomeEvent =
        game->_eventCtrl ? game->_eventCtrl->CheckDebuff(RandomEventCtrl::kMouse) : 1.0;
    return accumulatedCash * static_cast<double>(1.0f + game->_increaseCityEarning) *
           static_cast<double>(1.0f + game->_doubleMoney) * incomeEvent;
}

void MarketSystem::CheckOut(double accumulatedCash, const Vector3& position) {
    const double pay = PaymentFor(accumulatedCash);
    lastMoney = pay;
    if (_view) _view->_incomeTemp += pay;
    AddMoney(pay, position, false);
}

void MarketSystem::CheckOut(PeopleController* people) {
    people->PayFX();
    CheckOut(people->accumulatedCash, people->transform()->position());
}

void MarketSystem::AddMoney(double amount, const Vector3& /*position*/, bool /*showEff*/) {
    if (_view) _view->ModifyMoney(amount);
}

void MarketSystem::AddTip() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_unlockUsher) return;
    if (Engine::Current().random().Range(0, kTipDraws) > kTipChanceBelow) return;
    AddMoney(lastMoney * static_cast<double>(kTipShare), Vector3(0.0f), true);
}

void MarketSystem::AddGems(int amount) {
    if (!_view) return;
    // Gems are a 32-bit count; a sum past its end keeps the most it can hold.
    const long long sum = static_cast<long long>(_view->gems()) + amount;
    const long long most = std::numeric_limits<int>::max();
    const long long least = std::numeric_limits<int>::min();
    _view->gems(static_cast<int>(sum > most ? most : (sum < least ? least : sum)));
}

double MarketSystem::GetMoney() const {
    return _view ? _view->money() : 0.0;
}
