#pragma once

#include <vector>

#include "platform/Component.h"

class GameObject;
class ParticleEmitter;
class PeopleView;

// One walking customer's state: where it is in its visit, the cash it carries from the shops to the checkout,
// its look and its effects. Where it walks and which queue it stands in is its PeopleView.
class PeopleController : public Component {
public:
    enum class eStatus {
        STOP = 0,
        WAY_TO_MARKET = 1,
        WAY_TO_SHOP_QUEUE = 2,
        EDITTING_POS_IN_QUEUE = 3,
        WAITING_IN_QUEUE_SHOP = 4,
        SHOPPING = 5,
        WAY_TO_CHECKOUT_QUEUE = 6,
        WAITING_IN_CHECKOUT_QUEUE = 7,
        EDITTING_POS_IN_CHECKOUT_QUEUE = 8,
        CHECKOUT = 9,
        WAY_TO_PARKING = 10,
    };

    void Deserialize(FieldReader& fields) override;
    // Stands still in one of the body variants, picked at random.
    void Awake() override;
    // Walks in every status but the two waiting ones.
    void Update(float deltaTime) override;

    // A shop's sale, carried to the checkout.
    void AddValue(double v);
    void PayFX();
    void AngryFX();
    void AnimationWalk();
    void AnimationIdle();
    // The animation's "Walk" parameter.
    bool IsWalking() const { return _walk; }

    ParticleEmitter* _payFx = nullptr;
    ParticleEmitter* _angryFx = nullptr;
    GameObject* peopleMesh = nullptr;
    std::vector<GameObject*> peopleMeshAsset;
    double accumulatedCash = 0.0;
    eStatus status = eStatus::STOP;
    PeopleView* peopleView = nullptr;

private:
    bool _walk = false;
};
