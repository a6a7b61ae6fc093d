#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class EmployeeController;
class GameObject;
class ParticleEmitter;
class PeopleController;
class Transform;
struct GeneratorSaveModel;
struct GeneratorStaticModel;

// One checkout counter: its level sets how many customers per minute its cashier handles, and what the next
// level costs. A hired counter carries it on its scene object; a counter not hired yet is a plain record at
// level 0, which serves nobody.
//
// A hired counter serves one line of customers, head first: the cashier takes the head's cash for the market,
// which sends the customer home and moves the line on.
class CheckoutModel : public Component {
public:
    enum class ePhase { WAITING = 0, PROCESSING = 1 };

    // A queue this long takes no new customers.
    static constexpr int kMaxQueue = 100;
    // This many customers in the line call for the hold-to-speed-up hint.
    static constexpr int kCrowdHint = 10;
    // Seconds between two customers laid out again.
    static constexpr float kRelineInterval = 0.03f;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // A hired counter, from its saved state.
    void Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data);
    // A counter not hired yet.
    void Init(const GeneratorStaticModel& data);

    double GetCurrentProductionForLevel(int forLevel) const;
    int FindProductIndexForLevel(int forLevel) const;
    int FindIndexForLevel(int forLevel) const { return FindProductIndexForLevel(forLevel); }
    float GetMultiplierForProduct(int index) const;
    // Customers per minute.
    double GetCurrentProduction() const;
    // Seconds per customer; infinite for a counter that is not hired.
    float _processingDuration() const;
    double GetLevelUpPrice(int forLevel) const;
    // Follows the product tier to the level; the object is not replaced.
    bool BuildOrLevelUp(bool changeVisuals);

    // The line's length while it has room, else -1.
    int GetQueueIndex() const;
    // The next free place at the end of the line.
    Vector3 GetCustomerPos() const;
    void AddPeopleToQueue(PeopleController* people);
    int GetOrderInQueue(const Vector3& pos) const;
    int OffsetPositionForCustomer(PeopleController* people, int queueIndex) const;
    PeopleController* GetFirstCustomer() const;
    void SetPeoplePos(PeopleController* people) const;
    void SortAllPeopleInQueue();
    void SupportCustomer(PeopleController* people);
    void Tick(float dt);
    void EndProcessing();
    void ReleasePeople(PeopleController* people);
    void StartProduction();
    void EndProduction();
    void UpdateproductionStatus(float progress);
    // Yellow while held, the penalty colour during a slow-down, else transparent: the bar's own colour.
    Color BarColor() const;

    ePhase _phase = ePhase::WAITING;
    float processingTimeLeft = 0.0f;
    std::string id;
    int level = 0;
    int MaxLevel = 0;
    int MaxQueue = kMaxQueue;
    GameObject* employees = nullptr;
    EmployeeController* _employee = nullptr;
    Transform* startQueue = nullptr;
    std::vector<PeopleController*> _queue;
    ParticleEmitter* boostParticle = nullptr;
    // One place forward in the line.
    Vector3 offsetQueuePos{0.0f, 0.0f, -0.5f};
    PeopleController* _people = nullptr;
    const GeneratorStaticModel* _dataModel = nullptr;
    int ProductIndex = 0;
    // Service speed factors: held pressed, efficiency-up time, random-event penalties.
    float holdUpEffect = 1.0f;
    float efficiencyUp = 1.0f;
    float efficiencyDown = 1.0f;
    Color efficiencyDownColor{1.0f, 0.27f, 0.0f, 1.0f};

private:
    Vector3 StartQueuePosition() const;
};
