#pragma once

#include "platform/Component.h"

class GeneratorModel;
class PeopleController;

// One employee behind a shop counter, serving the customers of its own queue one at a time: a service lasts
// the shop's service time, sped up or slowed down by the shop's factors, and ends with the shop's sale in the
// customer's cash. A cashier carries one too, but only for its progress bar: the checkout times its service.
class EmployeeController : public Component {
public:
    enum class ePhase { NONE = 0, WAITING_PEOPLE = 1, PRODUCING = 2 };

    // A service's bar is refreshed this often; kept for the record, nothing reads it.
    static constexpr float kWidgetUpdateInterval = 0.1f;

    void Deserialize(FieldReader& fields) override;
    // Registers with the grumbling bubbles the first time the employee is at work.
    void Awake() override;
    void Update(float deltaTime) override;

    // Binds the employee to the shop on its parent and to queue `queue`.
    void Init(int queue);
    void SupportCustomer(PeopleController* people);
    void CustomerArrived();
    void Tick(float dt);
    void StateProducing(float dt);
    void UpdateProduction(float progress);
    void EndProducing();
    // Takes over the service of `other`, the employee at the same place of the shop's previous object.
    void Reset(const EmployeeController& other);

    ePhase phase = ePhase::NONE;
    double timeToEndProduction = 0.0;
    double timeToProducting = 0.0;
    PeopleController* peopleDispatching = nullptr;
    int Index = 0;
    GeneratorModel* _model = nullptr;
    int _queueIndex = 0;
    float _nextUpdateWidget = 0.0f;
    bool isCheckoutEmployee = false;
};
