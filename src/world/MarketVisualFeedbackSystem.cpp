/*
 * Plays two independent effects at a given place. ShowMoneyFeedback takes a number object, fills
 * its label, and hands it to a scheduler sequence that moves and fades it and returns it at the
 * end. ShowMoneyFX searches mFXs for an emitter that is not playing and adds a copy to the list
 * when it finds none, so the list grows to the largest number of bursts needed at once.
 */
#include "world/MarketVisualFeedbackSystem.h"

#include "common/ExtensionsUtil.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scheduler.h"
#include "platform/TextLabel.h"
#include "simulation/SceneObjectPool.h"
#include "world/MoneyFeedback.h"

void MarketVisualFeedbackSystem::Deserialize(FieldReader& fields) {
    fields.Read("_showMoneyFeedback", _showMoneyFeedback);
    fields.Read("_moneyVisibleDuration", _moneyVisibleDuration);
    fields.Read("_moneyFeedBackPrefab", _moneyFeedBackPrefab);
    fields.ReadRef("_moneyFX", _moneyFX);
}

void MarketVisualFeedbackSystem::Awake() {
    mFXs.clear();
    if (_moneyFX) mFXs.push_back(_moneyFX);
}

GameObject* MarketVisualFeedbackSystem::TakeNumber(bool& pooled) const {
    SceneObjectPool* pool = SceneObjectPool::_instance;
    // The caller keeps this flag until ReturnNumber, because an object has to go back the way it
    // came: to the pool, or destroyed.
    pooled = pool && pool->objetos.contains(_moneyFeedBackPrefab);
    if (!pooled) return Engine::Current().prefabs().Instantiate(_moneyFeedBackPrefab);
    GameObject* number = pool->getObject(_moneyFeedBackPrefab);
    if (number) number->SetActive(true);
    return number;
}

void MarketVisualFeedbackSystem::ReturnNumber(GameObject* number, bool pooled) {
    // If the pool has gone in the meantime, its number is destroyed like any other.
    if (pooled && SceneObjectPool::_instance) {
        SceneObjectPool::_instance->unloadObject(number);
    } else {
        Engine::Current().scene().Destroy(number);
    }
}

void MarketVisualFeedbackSystem::ShowMoneyFeedback(double amount, const Vector3& originPoint) {
    if (!_showMoneyFeedback) return;
    bool pooled = false;
    GameObject* number = TakeNumber(pooled);
    if (!number) return;
    const MoneyFeedback* feedback = number->GetComponent<MoneyFeedback>();
    TextLabel* label = feedback ? feedback->_label : nullptr;
    if (!label) {
        Log::Error("MarketVisualFeedbackSystem: \"", _moneyFeedBackPrefab,
                   "\" has no MoneyFeedback with a label");
        ReturnNumber(number, pooled);
        return;
    }
    Transform* place = label->transform();
    label->text = ExtensionsUtil::ToShortUnitWithUnits(amount);
    // A reused number can still carry the alpha of its last showing, and the fade-in has to begin
    // from nothing.
    label->color.a = 0.0f;
    place->SetPosition(originPoint + feedback->_offset);
    if (const Camera* camera = Camera::main()) {
        // The label looks at a point beyond itself on the line from the camera, so its forward
        // axis points away from the viewer. At zero distance there is no direction to take, and
        // the rotation stays.
        const Vector3 away = place->position() - camera->transform()->position();
        if (glm::length(away) > 0.0f) place->LookAt(place->position() + away);
    }

    const float duration = _moneyVisibleDuration;
    Vector3 top = place->position();
    // This is an absolute height, not a distance: a number that starts at y 1 travels 2 units, and
    // x and z stay as they are.
    top.y = kRiseHeight;
    Scheduler& scheduler = Engine::Current().scheduler();
    auto alpha = [label] { return label->color.a; };
    auto setAlpha = [label](float value) { label->color.a = value; };
    Tween& rise = scheduler.To([place] { return place->position(); },
                               [place](Vector3 value) { place->SetPosition(value); }, top, duration);
    Tween& fadeIn = scheduler.To(alpha, setAlpha, 1.0f, duration * kFadeInShare);
    Tween& fadeOut = scheduler.To(alpha, setAlpha, 0.0f, duration * kFadeOutShare);
    // For a duration of 1 second the rise takes 0 to 1, the fade-in 0 to 0.5 and the fade-out 0.5
    // to 0.7, and the number goes back at 1. The link to its lifetime matters because the tweens
    // hold raw pointers to the label and its transform.
    scheduler.NewSequence()
        .Append(rise)
        .Join(fadeIn)
        .Insert(duration * kFadeInShare, fadeOut)
        .SetId(kSequenceId)
        .SetTarget(number)
        .SetLink(number->LifetimeToken())
        .OnComplete([number, pooled] { ReturnNumber(number, pooled); });
}

ParticleEmitter* MarketVisualFeedbackSystem::CopyBurst() const {
    if (!_moneyFX) return nullptr;
    GameObject* object =
        Engine::Current().scene().CreateObject(_moneyFX->gameObject()->name, _moneyFX->transform()->parent());
    object->transform().localScale = Vector3(1.0f);
    auto* copy = object->AddComponent<ParticleEmitter>();
    // Only the emitter's settings are copied, onto a fresh object under the same parent; without a
    // scene burst there is nothing to copy from.
    copy->CopySettings(*_moneyFX);
    return copy;
}

void MarketVisualFeedbackSystem::ShowMoneyFX(const Vector3& pos) {
    ParticleEmitter* burst = nullptr;
    for (ParticleEmitter* candidate : mFXs) {
        if (!candidate->isPlaying()) {
            burst = candidate;
            break;
        }
    }
    if (!burst) {
        burst = CopyBurst();
        if (!burst) return;
        mFXs.push_back(burst);
    }
    burst->transform()->SetPosition(pos + Vector3(0.0f, kBurstHeight, 0.0f));
    burst->Play();
}
