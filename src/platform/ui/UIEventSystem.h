#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiPointer.h"

class GameObject;
class GestureRecognizer;

// Hands each frame's pointers to the interface first and to the world's gestures after.
//
// It is a component that the game scene holds as its first object, rather than a step of
// the engine's frame: the scene updates components in creation order, so its Update is the
// frame's first, before any game code runs, and it needs nothing from the engine but the
// input. Within that Update each event goes to the interface first and then to the gesture
// recogniser, told whether the interface lay under it when it arrived, so a touch that lands
// on the interface can never also tap a shop, even when its own click removes that interface.
//
// Pointers hit the topmost element under them: the last one drawn among the enabled
// raycast-target graphics on active objects whose groups all block raycasts, inside every
// mask above them. The press, hover and drag events then go to the nearest object at or
// above it that handles them (PointerPressHandler, PointerDragHandler, PointerScrollHandler).
class UIEventSystem : public Component {
public:
    // Screen pixels a pressed pointer moves before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    // The scene's event system, set while it lives.
    static UIEventSystem* instance;

    ~UIEventSystem() override;
    void Awake() override;
    void Update(float deltaTime) override;

    // True when an interface element would catch a touch at `screenPosition`.
    bool ClickInUI(Vector2 screenPosition);
    // True when any pointer of this frame, or any pointer held down, is over the interface.
    bool ClickInUI();

    // The world's gestures, fed by this system (the engine's shared recogniser).
    static GestureRecognizer& gestures();

private:
    struct Target {
        GameObject* object = nullptr;
        std::weak_ptr<const void> lifetime;
    };
    struct PointerState {
        UiPointer pointer;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Target hovered;
        Target pressed;
        Target dragged;
    };

    // Lays the interface out again and collects what is on screen.
    void Refresh();
    // The object of the topmost element catching pointers at `position`, or nullptr.
    GameObject* HitAt(Vector2 position);
    // Delivers one event to the interface; true when the interface lay under it.
    bool Route(const PointerEvent& event);
    void Press(PointerState& state, GameObject* hit);
    void MoveTo(PointerState& state, GameObject* hit);
    void Release(PointerState& state, GameObject* hit, bool cancelled);
    void Hover(PointerState& state, GameObject* hit);
    // Delivers the wheel to the scroll view under it; true when the interface lay under it.
    bool Scroll(const Input& input);

    static Target TargetOf(GameObject* object);
    static GameObject* Live(const Target& target);
    // Delivers `call` to each enabled component of `object` that is a `Handler`.
    template <class Handler, class Call>
    void Deliver(GameObject* object, Call call);
    template <class Handler>
    static GameObject* HandlerAbove(GameObject* from);

    std::vector<UiElement> _elements;
    bool _stale = true;
    std::map<int, PointerState> _pointers;
    // Where the pointers with events this frame were last seen.
    std::vector<Vector2> _framePositions;
};
