#pragma once

#include <functional>
#include <memory>

class CanvasGroup;
class GameObject;
class Slider;

// One progress bar of the UniversalProgress pool: how long it runs, how far it is, what it
// follows over the world and what runs when it is full.
struct ProgressData {
    CanvasGroup* group = nullptr;
    Slider* slider = nullptr;
    // Seconds to fill, and seconds filled.
    float cd = 0.0f;
    float delta = 0.0f;
    std::function<void()> callback;
    GameObject* target = nullptr;
    // Expires with the target, which may be removed while the bar runs.
    std::weak_ptr<const void> targetLifetime;
    bool used = false;
};
