/*
 * Moves cars and money between the simulation and the market view. Init comes before Tick: it
 * builds the view, whose parking lot sets the pace of the cars, and switches spawning on. A
 * payment goes from CheckOut through PaymentFor into lastMoney, the view's income of the minute
 * and the run statistics, and then through AddMoney to the saved money. AddTip later takes its
 * share of lastMoney. Without a view no car comes and nothing is credited.
 */
#include "core/MarketSystem.h"

#include <limits>

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/RandomEventCtrl.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/Transform.h"
#include "simulation/CarController.h"
#include "simulation/CarMovementView.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/PeopleController.h"
#include "simulation/RunStatistics.h"
#include "world/MarketVisualFeedbackSystem.h"

MarketSystem* MarketSystem::_instance = nullptr;

MarketSystem::MarketSystem() {
    _instance = this;
}

MarketSystem::~MarketSystem() {
    // A newer system may have taken the pointer over already; the old one must not clear it then.
    if (_instance == this) _instance = nullptr;
}

void MarketSystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("_view", _view);
    fields.Read("_carPrefab", _carPrefab);
    fields.ReadRef("VisualFeedback", VisualFeedback);
}

void MarketSystem::Update(float) {
    RunStatistics& statistics = Engine::Current().Shared<RunStatistics>();
    const auto alive = static_cast<long long>(_peopleSystemList.size());
    if (alive > statistics.peak_customers) statistics.peak_customers = alive;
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
    // The tick that finds the countdown run out makes the car instead of counting.
    if (timeToEndProduction > 0.0f) {
        timeToEndProduction -= deltaTime;
        return;
    }
    ParkingVisualModel* lot = _view ? _view->_parkingVisualModel : nullptr;
    // While spawning is off or the queue is full the countdown stays run out, so the next car
    // comes on the first tick that has room for it.
    if (!IsCarSpawnEnabled || !lot || lot->QueueFull()) return;
    // Restarted before the car is made: a template that fails is tried again after a whole
    // interval, not on every tick.
    timeToEndProduction = lot->_timeToProduce();
    GameObject* object = Engine::Current().prefabs().Instantiate(_carPrefab);
    CarController* car = object ? object->GetComponent<CarController>() : nullptr;
    if (!car) {
        Log::Error("MarketSystem: \"", _carPrefab, "\" is not a car");
        if (object) Engine::Current().scene().Destroy(object);
        return;
    }
    car->CreateNormalCarView();
    _carSystemList.push_back(car);
    Engine::Current().Shared<RunStatistics>().cars_spawned += 1;
}

void MarketSystem::ReleaseCar() {
    while (!_carExitQueue.empty()) {
        CarMovementView* car = _carExitQueue.front();
        _carExitQueue.pop_front();
        car->ExitTheParking();
    }
}

double MarketSystem::PaymentFor(double accumulatedCash) const {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return accumulatedCash;
    const double incomeEvent =
        game->_eventCtrl ? game->_eventCtrl->CheckDebuff(RandomEventCtrl::kMouse) : 1.0;
    // 100 carried with 0.5 of city earning, 1 of doubling and no event pays 100 × 1.5 × 2 × 1 =
    // 300.
    return accumulatedCash * static_cast<double>(1.0f + game->_increaseCityEarning) *
           static_cast<double>(1.0f + game->_doubleMoney) * incomeEvent;
}

void MarketSystem::CheckOut(double accumulatedCash, const Vector3& position) {
    const double pay = PaymentFor(accumulatedCash);
    // The tip is a share of this amount, bonuses included, so AddTip goes straight to AddMoney and
    // does not apply them a second time.
    lastMoney = pay;
    if (_view) _view->_incomeTemp += pay;
    RunStatistics& statistics = Engine::Current().Shared<RunStatistics>();
    statistics.customers_paid += 1;
    statistics.payments += pay;
    AddMoney(pay, position, false);
}

void MarketSystem::CheckOut(PeopleController* people) {
    people->PayFX();
    CheckOut(people->accumulatedCash, people->transform()->position());
}

void MarketSystem::AddMoney(double amount, const Vector3& position, bool showEff) {
    if (!_view) return;
    _view->ModifyMoney(amount);
    if (!VisualFeedback) return;
    VisualFeedback->ShowMoneyFeedback(amount, position);
    if (showEff) VisualFeedback->ShowMoneyFX(position);
}

void MarketSystem::AddTip() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_unlockUsher) return;
    if (Engine::Current().random().Range(0, kTipDraws) > kTipChanceBelow) return;
    const double tip = lastMoney * static_cast<double>(kTipShare);
    Engine::Current().Shared<RunStatistics>().tips += tip;
    // Without an usher in the building the tip is still credited; its number then floats at the
    // world's origin.
    const Transform* usher = _view ? _view->GetTransformForZone(ZoneId::kUsher) : nullptr;
    AddMoney(tip, usher ? usher->position() + usher->forward() : Vector3(0.0f), true);
}

void MarketSystem::AddGems(int amount) {
    if (!_view) return;
    // Gems are a 32-bit count; a sum past its end keeps the most it can hold.
    const long long sum = static_cast<long long>(_view->gems()) + amount;
    const long long most = std::numeric_limits<int>::max();
    const long long least = std::numeric_limits<int>::min();
    // 2,147,483,600 gems plus 100 become 2,147,483,647 instead of wrapping round to a negative
    // count.
    _view->gems(static_cast<int>(sum > most ? most : (sum < least ? least : sum)));
}

double MarketSystem::GetMoney() const {
    return _view ? _view->money() : 0.0;
}
