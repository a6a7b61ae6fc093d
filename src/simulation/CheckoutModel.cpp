/*
 * Serves a line of customers at one counter and works out its speed and price from its level.
 * AddPeopleToQueue appends a customer, SupportCustomer sets the service time, and Tick runs it
 * down until EndProcessing hands the customer to MarketSystem and then to ReleasePeople, which
 * sends them to the exit and moves the line on. The index in _queue is the place in the line, and
 * standing positions are computed from it. The rates and prices read _dataModel, so an Init has to
 * come first.
 */
#include "simulation/CheckoutModel.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "simulation/EmployeeController.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"

namespace {

// The bar's colour while the player holds a finger on a checkout.
constexpr Color kHoldUpColor{1.0f, 1.0f, 0.0f, 1.0f};
// Fully transparent: the bar keeps its own colour.
constexpr Color kOwnColor{0.0f, 0.0f, 0.0f, 0.0f};
// The mission that counts customers who paid.
constexpr int kPaidCustomerMission = 7;

PeopleView* ViewOf(PeopleController* people) {
    return people ? people->peopleView : nullptr;
}

} // namespace

void CheckoutModel::Deserialize(FieldReader& fields) {
    fields.ReadRef("employees", employees);
    fields.ReadRef("_employee", _employee);
    fields.ReadRef("startQueue", startQueue);
    fields.ReadRef("boostParticle", boostParticle);
    fields.Read("offsetQueuePos", offsetQueuePos);
}

void CheckoutModel::Start() {
    efficiencyDownColor = Color(1.0f, 0.27f, 0.0f, 1.0f);
    if (!_employee && employees) _employee = employees->GetComponent<EmployeeController>();
}

void CheckoutModel::Update(float deltaTime) {
    Tick(deltaTime);
}

void CheckoutModel::Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data) {
    // Runs first because it sets level to 0; the saved level goes in after it.
    Init(data);
    level = save.level;
    ProductIndex = save.productIndex;
}

void CheckoutModel::Init(const GeneratorStaticModel& data) {
    // Kept by address, so the record must outlive the counter.
    _dataModel = &data;
    level = 0;
    id = data.id;
    MaxLevel = data.max_level;
    MaxQueue = kMaxQueue;
    _phase = ePhase::WAITING;
}

double CheckoutModel::GetCurrentProductionForLevel(int forLevel) const {
    if (forLevel == 0) return 0.0;
    // Grows in a straight line: start_sell_price 10 and grow_production 0.1 give 10 at level 1 and
    // 12 at level 3.
    return _dataModel->start_sell_price * (_dataModel->grow_production * (forLevel - 1) + 1.0);
}

int CheckoutModel::FindProductIndexForLevel(int forLevel) const {
    int found = 0;
    const auto& levels = _dataModel->bonusAtLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The last match wins, so the thresholds must rise: with {0, 10, 25} level 12 gives index
        // 1. A level below the first threshold also gives 0.
        if (forLevel >= levels[i]) found = static_cast<int>(i);
    }
    return found;
}

float CheckoutModel::GetMultiplierForProduct(int index) const {
    const auto& multipliers = _dataModel->bonusParameter;
    // A counter without tiers in the data serves at its plain rate.
    if (multipliers.empty()) return 1.0f;
    const int last = static_cast<int>(multipliers.size()) - 1;
    return multipliers[static_cast<size_t>(std::clamp(index, 0, last))];
}

double CheckoutModel::GetCurrentProduction() const {
    return GetCurrentProductionForLevel(level) * GetMultiplierForProduct(FindProductIndexForLevel(level));
}

float CheckoutModel::_processingDuration() const {
    constexpr float kSecondsPerMinute = 60.0f;
    const float speedBonus = GamePlaySytem::instance ? GamePlaySytem::instance->_multiSpeedCheckout : 0.0f;
    // A production of 20 per minute with a speed bonus of 0.5 gives 60 / 30 = 2 seconds.
    return kSecondsPerMinute / ((1.0f + speedBonus) * static_cast<float>(GetCurrentProduction()));
}

double CheckoutModel::GetLevelUpPrice(int forLevel) const {
    if (forLevel == 0) return _dataModel->build_cost;
    // The power starts at 0, so levels 0 and 1 cost the same: build_cost 100 and grow_cost 0.1
    // give 100, 100, 110 and 121 for levels 0 to 3.
    return _dataModel->build_cost * std::pow(1.0 + _dataModel->grow_cost, forLevel - 1);
}

// Does not raise the level itself: it brings ProductIndex into line with the level already set,
// and the result is always false.
bool CheckoutModel::BuildOrLevelUp(bool /*changeVisuals*/) {
    ProductIndex = FindProductIndexForLevel(level);
    return false;
}

Vector3 CheckoutModel::StartQueuePosition() const {
    if (startQueue) return startQueue->position();
    return gameObject() ? transform()->position() : Vector3(0.0f);
}

int CheckoutModel::GetQueueIndex() const {
    const int length = static_cast<int>(_queue.size());
    return length < MaxQueue ? length : -1;
}

// The offset is subtracted, so with the default -0.5 a line of 3 puts the newcomer at the start's
// z + 1.5. Ask before AddPeopleToQueue, which makes the line one longer.
Vector3 CheckoutModel::GetCustomerPos() const {
    return StartQueuePosition() - offsetQueuePos * static_cast<float>(_queue.size());
}

void CheckoutModel::AddPeopleToQueue(PeopleController* people) {
    // A full line drops the customer without telling the caller; GetQueueIndex shows beforehand
    // whether there is room.
    if (static_cast<int>(_queue.size()) >= MaxQueue) return;
    _queue.push_back(people);
    GamePlaySytem* game = GamePlaySytem::instance;
    if (static_cast<int>(_queue.size()) >= kCrowdHint && game && game->CheckInMainView() &&
        TutorialController::_instance) {
        TutorialController::_instance->ShowHoldUpGuide(StartQueuePosition());
    }
}

// Undoes GetCustomerPos along z: 1.5 behind the start is -1.5 / -0.5 = place 3. It does not look
// at _queue, so the result can lie outside the line.
int CheckoutModel::GetOrderInQueue(const Vector3& pos) const {
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint((StartQueuePosition() - pos).z / offsetQueuePos.z));
}

// Tells how many places the customer stands behind its index: someone still at place 3 after the
// head has left has index 2, which gives 1. A customer at or ahead of its place, or not in this
// line, gets 0.
int CheckoutModel::OffsetPositionForCustomer(PeopleController* people, int /*queueIndex*/) const {
    const auto found = std::find(_queue.begin(), _queue.end(), people);
    if (!people || found == _queue.end()) return 0;
    const int order = GetOrderInQueue(people->transform()->position());
    const int index = static_cast<int>(found - _queue.begin());
    return order > index ? order - index : 0;
}

PeopleController* CheckoutModel::GetFirstCustomer() const {
    return _queue.empty() ? nullptr : _queue.front();
}

void CheckoutModel::SetPeoplePos(PeopleController* people) const {
    const auto found = std::find(_queue.begin(), _queue.end(), people);
    if (!people || found == _queue.end()) return;
    const auto index = static_cast<float>(found - _queue.begin());
    people->transform()->SetPosition(StartQueuePosition() - offsetQueuePos * index);
}

void CheckoutModel::SortAllPeopleInQueue() {
    Sequence& sequence = Engine::Current().scheduler().NewSequence();
    if (gameObject()) sequence.SetLink(gameObject()->LifetimeToken());
    for (PeopleController* people : _queue) {
        using Status = PeopleController::eStatus;
        if (people->status != Status::WAY_TO_CHECKOUT_QUEUE &&
            people->status != Status::EDITTING_POS_IN_CHECKOUT_QUEUE &&
            people->status != Status::WAITING_IN_CHECKOUT_QUEUE) {
            continue;
        }
        // The customer may have paid and gone by the time its turn comes.
        std::weak_ptr<const void> alive = people->gameObject()->LifetimeToken();
        sequence.AppendCallback([this, people, alive] {
            if (alive.expired() || std::find(_queue.begin(), _queue.end(), people) == _queue.end()) return;
            if (PeopleView* view = ViewOf(people)) view->StandInCheckoutQueue();
        });
        // Spreads the moves out: the third customer picked is called 0.06 s after the first.
        sequence.AppendInterval(kRelineInterval);
    }
}

void CheckoutModel::SupportCustomer(PeopleController* people) {
    _people = people;
    _phase = ePhase::PROCESSING;
    processingTimeLeft = _processingDuration();
    StartProduction();
}

void CheckoutModel::Tick(float dt) {
    if (_phase != ePhase::PROCESSING) return;
    // The factors stretch or shrink time: 0.1 s with holdUpEffect 2 and the others at 1 takes off
    // 0.2 s. holdUpEffect may change during a service, while StartProduction sets the other two at
    // its start.
    processingTimeLeft -= efficiencyUp * dt * efficiencyDown * holdUpEffect;
    if (processingTimeLeft > 0.0f) {
        // The bar gets the share of time still left, so its value sinks towards 0 as the service
        // goes on.
        UpdateproductionStatus(processingTimeLeft / _processingDuration());
    } else {
        EndProcessing();
    }
}

void CheckoutModel::EndProcessing() {
    // Phase and _people are cleared before the payment and the release, so a SupportCustomer call
    // made from within them is not wiped out afterwards.
    _phase = ePhase::WAITING;
    EndProduction();
    PeopleController* paid = _people;
    _people = nullptr;
    if (!paid) return;
    if (MarketSystem::_instance) MarketSystem::_instance->CheckOut(paid);
    ReleasePeople(paid);
}

void CheckoutModel::ReleasePeople(PeopleController* people) {
    // Leaves the line first, so that those behind already have their new index when they are told
    // to move up.
    _queue.erase(std::remove(_queue.begin(), _queue.end(), people), _queue.end());
    if (PeopleView* view = ViewOf(people)) view->GoToExit();
    if (MissionController* missions = MissionController::Current())
        missions->SetProgress(kPaidCustomerMission);
    for (PeopleController* waiting : _queue) {
        if (waiting->status != PeopleController::eStatus::WAITING_IN_CHECKOUT_QUEUE) continue;
        if (PeopleView* view = ViewOf(waiting)) view->GoToNextInQueueCheckout();
    }
}

void CheckoutModel::StartProduction() {
    GamePlaySytem* game = GamePlaySytem::instance;
    efficiencyUp = game ? game->_efficiencyUp() : 1.0f;
    // Read once per customer, so an event that begins during a service counts from the next one.
    // The penalties multiply: two factors of 0.5 make 0.25.
    efficiencyDown = RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kRain) *
                     RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kGrumblingEmployees);
    if (EmployeesProgressSystem::instance && _employee) EmployeesProgressSystem::instance->Show(_employee);
}

void CheckoutModel::EndProduction() {
    if (EmployeesProgressSystem::instance && _employee) EmployeesProgressSystem::instance->Hide(_employee);
}

void CheckoutModel::UpdateproductionStatus(float progress) {
    if (!EmployeesProgressSystem::instance || !_employee) return;
    EmployeesProgressSystem::instance->UpdateProgress(_employee, progress, BarColor());
}

Color CheckoutModel::BarColor() const {
    // Holding outranks a penalty when both apply.
    if (holdUpEffect > 1.0f) return kHoldUpColor;
    return efficiencyDown < 1.0f ? efficiencyDownColor : kOwnColor;
}
