/*
 * Runs one customer's service as a countdown. Init takes the duration from the model on the
 * parent, SupportCustomer starts the service, StateProducing shortens the remaining time tick by
 * tick, and EndProducing pays the customer, rearms the timer and releases the queue. Init has to
 * come first, because the model and the duration are set there.
 */
#include "simulation/EmployeeController.h"

#include "core/GeneratorModel.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "simulation/PeopleController.h"
#include "world/EmojiCtrl.h"

void EmployeeController::Deserialize(FieldReader& fields) {
    fields.Read("Index", Index);
    fields.Read("isCheckoutEmployee", isCheckoutEmployee);
}

void EmployeeController::Awake() {
    if (EmojiCtrl::_instance) EmojiCtrl::_instance->AddEmployeeTransform(transform());
}

void EmployeeController::Update(float deltaTime) {
    // A cashier's service is timed by its checkout.
    if (!isCheckoutEmployee) Tick(deltaTime);
}

void EmployeeController::Init(int queue) {
    _queueIndex = queue;
    Transform* parent = transform()->parent();
    _model = parent ? parent->gameObject()->GetComponent<GeneratorModel>() : nullptr;
    if (_model) timeToEndProduction = timeToProducting = _model->TimeToProduce();
    phase = ePhase::WAITING_PEOPLE;
}

void EmployeeController::SupportCustomer(PeopleController* people) {
    CustomerArrived();
    peopleDispatching = people;
}

void EmployeeController::CustomerArrived() {
    if (_model) _model->StartProduction(this);
    phase = ePhase::PRODUCING;
    _nextUpdateWidget = kWidgetUpdateInterval;
}

void EmployeeController::Tick(float dt) {
    if (phase == ePhase::PRODUCING) StateProducing(dt);
}

void EmployeeController::StateProducing(float dt) {
    if (!_model) return;
    // The factors multiply, so 1 leaves the pace alone and 0 halts it: with efficiencyUp 2, dt 0.1
    // and the others at 1, the timer loses 0.2.
    const float step = _model->efficiencyUp * dt * _model->efficiencyDown * _model->holdUpEffect;
    timeToEndProduction -= static_cast<double>(step);
    if (timeToEndProduction > 0.0) {
        UpdateProduction(static_cast<float>(timeToEndProduction) / static_cast<float>(timeToProducting));
    } else {
        EndProducing();
    }
}

void EmployeeController::UpdateProduction(float progress) {
    _model->UpdateproductionStatus(this, progress);
}

void EmployeeController::EndProducing() {
    _model->EndProduction(this);
    phase = ePhase::WAITING_PEOPLE;
    // The overshoot is dropped: a timer that ended at -0.03 restarts at the full duration.
    timeToEndProduction = timeToProducting;
    PeopleController* served = peopleDispatching;
    // Cleared before the calls below, so that a service begun from within them is not overwritten.
    peopleDispatching = nullptr;
    if (served) served->AddValue(_model->GetCurrentProduction());
    _model->ReleasePeopleInQueue(_queueIndex);
}

void EmployeeController::Reset(const EmployeeController& other) {
    timeToEndProduction = other.timeToEndProduction;
    timeToProducting = other.timeToProducting;
    phase = other.phase;
    if (phase == ePhase::PRODUCING) {
        // Announces the running service to this employee's own model. The remaining time copied
        // above stays, so the customer does not start over.
        CustomerArrived();
        peopleDispatching = other.peopleDispatching;
    }
}
