#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class CarController;
class CarMovementView;
class MarketView;
class MarketVisualFeedbackSystem;
class PeopleController;

// The market's driver: the countdown to the next car, the payment of every customer at a checkout, the
// usher's tips and the crediting of money and gems.
class MarketSystem : public Component {
public:
    static MarketSystem* _instance;

    // The usher tips when a draw in [0, kTipDraws) is at most kTipChanceBelow: 21 in 100.
    static constexpr int kTipDraws = 100;
    static constexpr int kTipChanceBelow = 20;
    static constexpr float kTipShare = 0.05f;

    MarketSystem();
    ~MarketSystem() override;

    void Deserialize(FieldReader& fields) override;
    // Keeps the run's count of the most customers alive at once.
    void Update(float deltaTime) override;

    // Builds the market from the save and lets cars come.
    void Init();
    // Counts down to the next car.
    void Tick(float deltaTime);

    // What a customer carrying `accumulatedCash` pays at a checkout, with the city-earning research, the
    // video doubling and the income event.
    double PaymentFor(double accumulatedCash) const;
    // Takes the payment of a customer carrying `accumulatedCash`, standing at `position`.
    void CheckOut(double accumulatedCash, const Vector3& position);
    // Takes the payment of a customer at a checkout, with its pay effect.
    void CheckOut(PeopleController* people);
    // Credits `amount` with a floating number at `position`, and a coin burst there when `showEff`.
    void AddMoney(double amount, const Vector3& position, bool showEff);
    // The usher's tip on the latest payment, now and then.
    void AddTip();
    // No save of its own: the caller saves when it needs to.
    void AddGems(int amount);
    double GetMoney() const;
    // Lets every car held at the exit leave, the longest held first.
    void ReleaseCar();

    bool IsCarSpawnEnabled = false;
    // Seconds until the next car; the first one comes on the first frame.
    float timeToEndProduction = 0.0f;
    MarketView* _view = nullptr;
    // The template every ordinary car is made from.
    std::string _carPrefab = "supermarket/car";
    // Every car alive, every car held at the exit by an accident, every customer alive.
    std::vector<CarController*> _carSystemList;
    std::deque<CarMovementView*> _carExitQueue;
    std::vector<PeopleController*> _peopleSystemList;
    // Shows the money earned in the world; may be missing (a market of numbers only).
    MarketVisualFeedbackSystem* VisualFeedback = nullptr;
    // The latest checkout payment, which tips are a share of.
    double lastMoney = 0.0;
};
