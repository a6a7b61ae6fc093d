/*
 * Keeps the state of one customer that other code reads and changes: PeopleView moves the status
 * along, and each update turns that status into the walk flag. A direct call to AnimationWalk or
 * AnimationIdle therefore lasts only until the next update. The effect calls do nothing when their
 * emitter is not set.
 */
#include "simulation/PeopleController.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/RandomStream.h"
#include "simulation/PeopleView.h"

void PeopleController::Deserialize(FieldReader& fields) {
    fields.ReadRef("_payFx", _payFx);
    fields.ReadRef("_angryFx", _angryFx);
    fields.ReadRef("peopleMesh", peopleMesh);
    fields.ReadRefs("peopleMeshAsset", peopleMeshAsset);
}

void PeopleController::Awake() {
    if (!peopleView) peopleView = gameObject()->GetComponent<PeopleView>();
    AnimationIdle();
    if (peopleMeshAsset.empty()) return;
    const int picked = Engine::Current().looksRandom().Range(0, static_cast<int>(peopleMeshAsset.size()));
    // Switches every variant, not just the picked one, so bodies left active beforehand go off. If
    // the picked entry is null, no body shows.
    for (size_t i = 0; i < peopleMeshAsset.size(); ++i) {
        if (peopleMeshAsset[i]) peopleMeshAsset[i]->SetActive(static_cast<int>(i) == picked);
    }
}

void PeopleController::Update(float) {
    if (status == eStatus::WAITING_IN_QUEUE_SHOP || status == eStatus::WAITING_IN_CHECKOUT_QUEUE) {
        AnimationIdle();
    } else {
        AnimationWalk();
    }
}

void PeopleController::AddValue(double v) {
    accumulatedCash += v;
}

void PeopleController::PayFX() {
    if (_payFx) _payFx->Play();
}

void PeopleController::AngryFX() {
    if (_angryFx) _angryFx->Play();
}

void PeopleController::AnimationWalk() {
    _walk = true;
}

void PeopleController::AnimationIdle() {
    _walk = false;
}
