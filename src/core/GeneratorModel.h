#pragma once

#include <string>
#include <vector>

#include "core/PeopleQueue.h"
#include "platform/Component.h"
#include "platform/Math.h"

class EmployeeController;
class GameObject;
class ParticleEmitter;
class PeopleController;
class TextLabel;
class Transform;
struct GeneratorSaveModel;
struct GeneratorStaticModel;

// One shop of the market at run time: what its next level and employee cost, what a served customer carries
// away, which product it sells and how fast one employee serves. A built shop carries it on its scene object;
// a shop not built yet is a plain model with no object. Levels, employees and research levels only grow, one
// step per purchase; the market view asks the prices here and changes the numbers.
//
// On its object the shop also runs its service: one queue per working employee, queue k served by employee k,
// the places where each line stands, and the employees' progress bars.
class GeneratorModel : public Component {
public:
    // Every shop starts with one employee it never pays for.
    static constexpr int kEmployeesGifted = 1;
    // A queue this long takes no new customers.
    static constexpr int kMaxQueue = 100;
    // Each shop level costs this much more than the one before.
    static constexpr double kLevelUpPriceGrowth = 1.05;
    // The shop value is worth this much more while the income-up cooldown runs.
    static constexpr double kIncomeUpFactor = 10.0;
    // Employee places and customer points of a shop's object.
    static constexpr int kPlaces = 5;
    // This many customers in the shop's lines call for the hold-to-speed-up hint.
    static constexpr int kCrowdHint = 10;
    // Seconds between two customers laid out again.
    static constexpr float kRelineInterval = 0.03f;

    void Deserialize(FieldReader& fields) override;
    // Finds its places and sets up its employees.
    void Start() override;

    // A built shop, from its saved state.
    void Init(const GeneratorSaveModel& saveModel, const GeneratorStaticModel& data);
    // The same shop on the object of its next visual stage.
    void Init(const GeneratorModel& model, const GeneratorStaticModel& data);
    // A shop not built yet.
    void Init(const GeneratorStaticModel& data);

    int level() const { return _currentLevel; }
    // Stores the level and reports it to the shop's achievement.
    void level(int value);
    bool CanLevelUp() const { return level() < MaxLevel; }
    double GetLevelUpPrice(int forLevel) const;
    double GetLevelUpPrice() const { return GetLevelUpPrice(level()); }

    double GetCurrentProductionForLevel(int forLevel) const;
    // What one served customer carries away now.
    double GetCurrentProduction() const;
    double BaseValue() const;

    int FindProductIndexForLevel(int forLevel) const;
    int FindIndexForLevel(int forLevel) const { return FindProductIndexForLevel(forLevel); }
    float GetMultiplierForProduct(int productIndex) const;
    int ProductsCount() const;
    // The level of the next product, -1 when the shop sells its last one.
    int LevelForNextProduct() const;
    float ProgressToNextProduct() const;
    bool IsStellar() const;
    int StellarLevel() const;
    // The highest product index that names and icons use: the first stellar product.
    int MaxNormalLevel() const;

    // Seconds one employee needs per customer.
    double TimeToProduce() const;
    double GetTimeToProduce() const { return TimeToProduce(); }
    double ClientProcessDuration() const { return TimeToProduce(); }
    float CurrentResearchLevelBonus() const;
    float GetCurrenResearchLevelBonus() const { return CurrentResearchLevelBonus(); }
    int MaxResearchLevel() const;
    bool CanLevelUpResearch() const { return researchLevel < MaxResearchLevel(); }
    float ResearchLevelsProgress() const;
    // The price of the next research level; the largest double once every level is bought.
    double NextLevelResearchCost() const;
    float ClientsPerMinute() const;

    int MaxEmployees() const;
    bool CanBuyEmployees() const;
    // The price of the next employee; the largest double when the data has no price left.
    double GetCostNextEmployee() const;
    // The employee just bought starts working, with a queue of its own.
    void NewEmployee();

    // The shortest queue with room, ties to the lowest index; -1 when every queue is full.
    int GetQueueIndexAvailable() const;
    // The free place at the end of the shortest queue.
    Vector3 GetCustomerPos() const;
    void AddPeopleToQueue(PeopleController* people, int queueIndex);
    // A customer called away before it reached its line gives its place up; those behind it close up.
    void RemovePeopleFromQueue(PeopleController* people, int queueIndex);
    PeopleController* GetFirstCustomer(int queueIndex) const;
    EmployeeController* GetEmployeeByQueueIndex(int queue) const;
    void SetPeoplePos(PeopleController* people, int queueIndex) const;
    // The line place that `pos` corresponds to.
    int GetOrderInQueue(const Vector3& pos, int queueIndex) const;
    // How many places the customer still has to move up.
    int OffsetPositionForCustomer(PeopleController* people, int queueIndex) const;
    // Lays every line out again, one customer after the other.
    void SortAllPeopleInQueue();
    // Every customer in the shop's lines.
    int CustomersInQueues() const;

    void StartProduction(EmployeeController* employee);
    void UpdateproductionStatus(EmployeeController* employee, float progress);
    // Yellow while held, the penalty colour during a slow-down, else transparent: the bar's own colour.
    Color BarColor() const;
    void EndProduction(EmployeeController* employee);
    // The served head of queue `queueIndex` goes on to the next shop or to the checkouts.
    void ReleasePeopleInQueue(int queueIndex);
    void HideAllProgress();

    void InitEmployees();
    // Takes over the lines of the shop's previous object, customers and all.
    void RefreshPeopleInQueue(std::vector<PeopleQueue>& queueListPara);
    // Each employee takes over the service of the one at its place on the previous object.
    void RefreshEmployees(const std::vector<EmployeeController*>& employeeListPara);

    // Follows the product to the new level; the shop's object is replaced elsewhere.
    bool BuildOrLevelUp(bool changeVisuals);

    std::string NameKey() const;
    std::string DescriptionKey() const;
    std::string MissingPreviousShopKey() const;
    std::string IconName() const;
    std::string ProductNameKey() const;
    std::string ProductDescriptionKey() const;
    std::string ProductIconName() const;
    std::string ResearchNameKey() const;
    std::string ResearchDescriptionKey() const;
    std::string ResearchIconName() const;
    std::string ResearchBonusIconName() const;
    std::string ResearchMissingBuildingKey() const;

    std::string id;
    int researchLevel = 0;
    int MaxLevel = 0;
    int MaxQueue = kMaxQueue;
    int ProductIndex = 0;
    int TotalEmployees = 0;
    int EmployeesBought = 0;
    int EmployeesGifted = kEmployeesGifted;
    const GeneratorStaticModel* _dataModel = nullptr;
    // Service speed factors: held pressed, efficiency-up time, random-event penalties.
    float holdUpEffect = 1.0f;
    float efficiencyUp = 1.0f;
    float efficiencyDown = 1.0f;

    std::vector<PeopleQueue> _queueList;
    // Employee places and customer points, index 0 to 4; a place the object lacks is empty.
    std::vector<GameObject*> employees = std::vector<GameObject*>(kPlaces, nullptr);
    std::vector<EmployeeController*> _employeeList;
    std::vector<Transform*> pointCustomer = std::vector<Transform*>(kPlaces, nullptr);
    GameObject* manager = nullptr;
    ParticleEmitter* boostParticle = nullptr;
    Vector3 offetQueuePos{0.0f, 0.0f, 0.5f};
    Color efficiencyDownColor{1.0f, 0.27f, 0.0f, 1.0f};
    TextLabel* _shopTitle = nullptr;

private:
    // Finds the named places among the object's descendants.
    void FindPlaces();
    // Puts employee place `k` to work, with queue `k`.
    void SetUpEmployee(int k);
    void Bind(const GeneratorStaticModel& data);
    // The product of the level just loaded; a saved index the data cannot hold falls back to it.
    void AdoptProductIndex(int savedIndex);
    // The product index as names and icons use it.
    int DisplayProductIndex() const;

    int _currentLevel = 0;
    mutable int _maxNormalLevel = -1;
};
