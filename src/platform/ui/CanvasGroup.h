#pragma once

#include "platform/Component.h"

class GameObject;

// A fadeable group: everything on its object and below it is drawn at its alpha, reacts to
// presses only while it is interactable, and catches pointers only while it blocks raycasts.
// Groups nest: alphas multiply, the two switches must hold for every group above.
// A group of alpha 0 that blocks raycasts still catches pointers.
//
// Template fields: "alpha", "interactable", "blocksRaycasts".
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Deserialize(FieldReader& fields) override;

    // What the enabled groups on `object` and above it make of it.
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};
