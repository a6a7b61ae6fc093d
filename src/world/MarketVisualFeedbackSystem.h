#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class ParticleEmitter;

// Shows where money is earned: a floating number that rises and fades over the place, and, when the caller
// asks for it, a burst of coins. The numbers come from the scene's object pool and go back to it, and the
// bursts are reused once they have finished, so a long game keeps a small, steady set of them.
//
// Template fields:
//   "_showMoneyFeedback":     false to show no numbers (default true)
//   "_moneyVisibleDuration":  seconds a number rises (default 1)
//   "_moneyFeedBackPrefab":   template of the floating number (a MoneyFeedback)
//   "_moneyFX":               {"ref": ...} the coin burst; copies of it are made when every one is busy
class MarketVisualFeedbackSystem : public Component {
public:
    // The numbers rise to this height above the ground.
    static constexpr float kRiseHeight = 3.0f;
    // Shares of the visible time: fully shown by the first half, then gone over the next fifth.
    static constexpr float kFadeInShare = 0.5f;
    static constexpr float kFadeOutShare = 0.2f;
    // A coin burst starts this far above the place the money was earned.
    static constexpr float kBurstHeight = 1.0f;
    // The id of the numbers' sequences.
    static constexpr const char* kSequenceId = "Gameplay";

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // A floating number for `amount` over `originPoint`.
    void ShowMoneyFeedback(double amount, const Vector3& originPoint);
    // A coin burst over `pos`: a finished one when there is one, else a new copy.
    void ShowMoneyFX(const Vector3& pos);

    // The template fields above.
    bool _showMoneyFeedback = true;
    float _moneyVisibleDuration = 1.0f;
    std::string _moneyFeedBackPrefab = "supermarket/money_feedback";
    ParticleEmitter* _moneyFX = nullptr;
    // Every coin burst made so far, the scene's own first.
    std::vector<ParticleEmitter*> mFXs;

private:
    // A copy of the number's template, from the pool when the pool keeps them.
    GameObject* TakeNumber(bool& pooled) const;
    // Back to the pool it came from, or gone.
    static void ReturnNumber(GameObject* number, bool pooled);
    // A new burst like the scene's, beside it.
    ParticleEmitter* CopyBurst() const;
};
