/*
 * Works out what nested groups do to an object by walking its parent chain on each call. Nothing
 * is cached, so a changed group counts from the next query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"

namespace {

// Starts at the object itself and goes up to the root, skipping disabled groups.
template <class Visit>
void ForEachGroupAbove(const GameObject& object, Visit visit) {
    for (const Transform* node = &object.transform(); node; node = node->parent()) {
        for (auto* group : node->gameObject()->GetComponents<CanvasGroup>()) {
            if (group->enabled()) visit(*group);
        }
    }
}

} // namespace

void CanvasGroup::Deserialize(FieldReader& fields) {
    fields.Read("alpha", alpha);
    fields.Read("interactable", interactable);
    fields.Read("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float product = 1.0f;
    // Starting from 1, an object under no group stays opaque; two groups of 0.5 give 0.25.
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { product *= group.alpha; });
    return product;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool all = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { all = all && group.interactable; });
    return all;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool all = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& group) { all = all && group.blocksRaycasts; });
    return all;
}
