#pragma once

#include <string>

#include "platform/Component.h"

struct GeneratorSaveModel;
struct GeneratorStaticModel;

// One checkout counter: its level sets how many customers per minute its cashier handles, and what the next
// level costs. A hired counter carries it on its scene object; a counter not hired yet is a plain record at
// level 0, which serves nobody.
class CheckoutModel : public Component {
public:
    enum class ePhase { WAITING = 0, PROCESSING = 1 };

    // A queue this long takes no new customers.
    static constexpr int kMaxQueue = 100;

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

    ePhase _phase = ePhase::WAITING;
    std::string id;
    int level = 0;
    int MaxLevel = 0;
    int MaxQueue = kMaxQueue;
    const GeneratorStaticModel* _dataModel = nullptr;
    int ProductIndex = 0;
    // Service speed factors: held pressed, efficiency-up time, random-event penalties.
    float holdUpEffect = 1.0f;
    float efficiencyUp = 1.0f;
    float efficiencyDown = 1.0f;
};
