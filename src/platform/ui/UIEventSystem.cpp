/*
 * Turns the frame's raw pointer events into press, click, hover, drag and scroll calls on
 * interface objects, and passes each event on to the gesture recogniser. Update sends each event
 * through Route, which finds the object under it and hands it to Press, MoveTo or Release; the
 * wheel follows after all pointers. State for each pointer id lives in _pointers from its first
 * event to its release. The element list is shared by all hit tests and rebuilt on demand when
 * _stale is set, which Deliver does after its calls.
 */
#include "platform/ui/UIEventSystem.h"

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/PointerScrollHandler.h"
#include "platform/ui/UiTreeWalker.h"

UIEventSystem* UIEventSystem::instance = nullptr;

UIEventSystem::~UIEventSystem() {
    // Another system may have taken over by now, so the pointer is cleared only if it is still
    // this one.
    if (instance == this) instance = nullptr;
}

void UIEventSystem::Awake() {
    // A first system whose object is already marked destroyed does not hold the place, so a new
    // one can take over before the old one is deleted.
    if (instance && instance != this && !instance->gameObject()->destroyed()) {
        Log::Warning("UI: a second event system on \"", gameObject()->name,
                     "\"; the first one stays in charge");
        return;
    }
    instance = this;
}

GestureRecognizer& UIEventSystem::gestures() {
    return Engine::Current().Shared<GestureRecognizer>();
}

void UIEventSystem::Update(float deltaTime) {
    // A second system stays idle, otherwise each event would be delivered and fed to the
    // recogniser twice.
    if (instance != this) return;
    _framePositions.clear();
    const Input& input = Engine::Current().input();
    if (!input.pointers.empty() || input.wheel != 0.0f) {
        Refresh();
    } else {
        // Layout groups place their children every frame, since what the game reads of the interface's
        // positions follows them; the list of what catches a pointer waits until something asks for it.
        for (const Canvas* canvas : UiTreeWalker::Canvases(gameObject()->scene()))
            UiTreeWalker::ArrangeLayouts(*canvas);
        _stale = true;
    }
    GestureRecognizer& recognizer = gestures();
    recognizer.BeginFrame(deltaTime);
    for (const PointerEvent& event : input.pointers) {
        const bool overInterface = Route(event);
        recognizer.Feed(event, overInterface);
    }
    const bool wheelOverInterface = Scroll(input);
    recognizer.FeedWheel(input.wheel, input.wheelPosition, wheelOverInterface);
    recognizer.EndFrame();
}

bool UIEventSystem::ClickInUI(Vector2 screenPosition) {
    if (_stale) Refresh();
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        // The point must lie in both rectangles: an element at y 80 to 130 under a mask ending at
        // y 100 is hit at 90 but not at 110.
        if (element->catchesPointer && UiTreeWalker::Contains(element->rect, screenPosition) &&
            UiTreeWalker::Contains(element->clip, screenPosition)) {
            return true;
        }
    }
    return false;
}

bool UIEventSystem::ClickInUI() {
    // A pointer that came up this frame is already gone from _pointers, so its position is looked
    // up here; the loop below adds pointers that are held still and sent no event.
    for (const Vector2& position : _framePositions) {
        if (ClickInUI(position)) return true;
    }
    for (const auto& [id, state] : _pointers) {
        if (state.down && ClickInUI(state.pointer.position)) return true;
    }
    return false;
}

void UIEventSystem::Refresh() {
    _elements = UiTreeWalker::Walk(gameObject()->scene());
    _stale = false;
}

GameObject* UIEventSystem::HitAt(Vector2 position) {
    // Checked for each event, so the second event of a frame is tested against what the first
    // one's handlers left on screen.
    if (_stale) Refresh();
    // The list runs back to front, so walking it in reverse meets the topmost element first.
    for (auto element = _elements.rbegin(); element != _elements.rend(); ++element) {
        if (element->catchesPointer && UiTreeWalker::Contains(element->rect, position) &&
            UiTreeWalker::Contains(element->clip, position)) {
            return element->graphic->gameObject();
        }
    }
    return nullptr;
}

bool UIEventSystem::Route(const PointerEvent& event) {
    _framePositions.push_back(event.position);
    auto [entry, isNew] = _pointers.try_emplace(event.pointerId);
    PointerState& state = entry->second;
    state.pointer.pointerId = event.pointerId;
    // Must be worked out before the position is overwritten: from (100, 50) to (104, 48) gives (4,
    // -2). A pointer's first event has nothing to compare with and gets zero.
    state.pointer.delta = isNew ? Vector2(0.0f) : event.position - state.pointer.position;
    state.pointer.position = event.position;
    GameObject* hit = HitAt(event.position);

    switch (event.phase) {
    case PointerEvent::Phase::Down:
        // A pointer that goes down again without coming up lost its release somewhere.
        if (state.down) Release(state, hit, true);
        Press(state, hit);
        break;
    case PointerEvent::Phase::Move:
        MoveTo(state, hit);
        break;
    case PointerEvent::Phase::Up:
    case PointerEvent::Phase::Cancel:
        Release(state, hit, event.phase == PointerEvent::Phase::Cancel);
        // Release has already used the state; the next event with this id starts afresh, with a
        // zero delta.
        _pointers.erase(event.pointerId);
        break;
    }
    return hit != nullptr;
}

void UIEventSystem::Press(PointerState& state, GameObject* hit) {
    state.down = true;
    state.dragging = false;
    state.pointer.pressPosition = state.pointer.position;
    state.pointer.delta = Vector2(0.0f);
    // Hover goes first so that a finger, which has no earlier move, still sends OnPointerEnter
    // before OnPointerDown.
    Hover(state, hit);
    state.pressed = TargetOf(HandlerAbove<PointerPressHandler>(hit));
    state.eligibleForClick = state.pressed.object != nullptr;
    const UiPointer pointer = state.pointer;
    Deliver<PointerPressHandler>(state.pressed.object,
                                 [&](PointerPressHandler& handler) { handler.OnPointerDown(pointer); });
    // Chosen after the press, so that a button that switches its scroll view off when
    // pressed keeps the drag from starting.
    state.dragged = TargetOf(HandlerAbove<PointerDragHandler>(hit));
}

void UIEventSystem::MoveTo(PointerState& state, GameObject* hit) {
    Hover(state, hit);
    // A pointer that is not down, such as a mouse passing over, only hovers.
    if (!state.down) return;
    GameObject* dragged = Live(state.dragged);
    if (!dragged) return;
    const UiPointer pointer = state.pointer;
    // Measured from where the pointer went down, not from its last event, so slow movement adds
    // up. Pressed at (100, 100), a pointer at (106, 107) is about 9.2 away and does nothing; at
    // (106, 108) it is exactly 10 away and the drag begins.
    if (!state.dragging && glm::distance(pointer.position, pointer.pressPosition) >= kDragThreshold) {
        state.dragging = true;
        GameObject* pressed = Live(state.pressed);
        // If one object takes both press and drag, it keeps its press, and can still get a click
        // when the pointer comes up over it after dragging.
        if (pressed && pressed != dragged) {
            // The drag takes the pointer: the press below it is let go without a click.
            Deliver<PointerPressHandler>(pressed,
                                         [&](PointerPressHandler& handler) { handler.OnPointerUp(pointer); });
            state.pressed = Target{};
            state.eligibleForClick = false;
        }
        Deliver<PointerDragHandler>(dragged,
                                    [&](PointerDragHandler& handler) { handler.OnBeginDrag(pointer); });
    }
    // Not an else: the event that begins the drag also delivers the first OnDrag, right after
    // OnBeginDrag.
    if (state.dragging) {
        Deliver<PointerDragHandler>(dragged, [&](PointerDragHandler& handler) { handler.OnDrag(pointer); });
    }
}

void UIEventSystem::Release(PointerState& state, GameObject* hit, bool cancelled) {
    const UiPointer pointer = state.pointer;
    if (GameObject* pressed = Live(state.pressed)) {
        Deliver<PointerPressHandler>(pressed,
                                     [&](PointerPressHandler& handler) { handler.OnPointerUp(pointer); });
        // The handler above the release point is compared, not the hit object itself, so pressing
        // a button's icon and letting go on its text still counts as a click. A cancelled pointer
        // gets its OnPointerUp but no click.
        if (!cancelled && state.eligibleForClick && HandlerAbove<PointerPressHandler>(hit) == pressed) {
            Deliver<PointerPressHandler>(
                pressed, [&](PointerPressHandler& handler) { handler.OnPointerClick(pointer); });
        }
    }
    if (state.dragging) {
        if (GameObject* dragged = Live(state.dragged)) {
            Deliver<PointerDragHandler>(dragged,
                                        [&](PointerDragHandler& handler) { handler.OnEndDrag(pointer); });
        }
    }
    // A lifted finger is nowhere.
    Hover(state, nullptr);
    // When a second Down arrives, Press goes on with this same state, so nothing of the old press
    // or drag may remain.
    state.down = false;
    state.dragging = false;
    state.eligibleForClick = false;
    state.pressed = Target{};
    state.dragged = Target{};
}

void UIEventSystem::Hover(PointerState& state, GameObject* hit) {
    GameObject* target = HandlerAbove<PointerPressHandler>(hit);
    GameObject* current = Live(state.hovered);
    // Compares handlers rather than hit objects, so moving between two children of one button
    // sends no exit and enter.
    if (target == current) return;
    const UiPointer pointer = state.pointer;
    Deliver<PointerPressHandler>(current,
                                 [&](PointerPressHandler& handler) { handler.OnPointerExit(pointer); });
    state.hovered = TargetOf(target);
    Deliver<PointerPressHandler>(target,
                                 [&](PointerPressHandler& handler) { handler.OnPointerEnter(pointer); });
}

bool UIEventSystem::Scroll(const Input& input) {
    if (input.wheel == 0.0f) return false;
    GameObject* hit = HitAt(input.wheelPosition);
    const float steps = input.wheel;
    Deliver<PointerScrollHandler>(HandlerAbove<PointerScrollHandler>(hit),
                                  [&](PointerScrollHandler& handler) { handler.OnScroll(steps); });
    // True over a plain image too: the wheel then scrolls nothing in the interface, but the
    // recogniser still learns that the interface lay under it.
    return hit != nullptr;
}

UIEventSystem::Target UIEventSystem::TargetOf(GameObject* object) {
    if (!object) return Target{};
    return Target{object, object->LifetimeToken()};
}

GameObject* UIEventSystem::Live(const Target& target) {
    // The token is checked before the object is touched, since the raw pointer may dangle once it
    // has expired.
    if (!target.object || target.lifetime.expired()) return nullptr;
    // An object that was switched off counts as gone, so it gets no further press, drag or exit
    // calls through its target.
    if (target.object->destroyed() || !target.object->activeInHierarchy()) return nullptr;
    return target.object;
}

template <class Handler, class Call>
void UIEventSystem::Deliver(GameObject* object, Call call) {
    if (!object) return;
    // All handlers are gathered before the first call, so that the loop over the components is
    // finished when a handler begins to change them.
    std::vector<Handler*> handlers;
    for (const auto& component : object->components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) handlers.push_back(handler);
    }
    for (auto* handler : handlers)
        call(*handler);
    // Handlers change the interface (open menus, move panels); the next event must see that.
    _stale = true;
}

// Climbs from the hit object to the root and stops at the first object with an enabled handler: a
// label inside a toggle has none of its own, so a press on it reaches the toggle. It returns the
// object rather than the component because Deliver calls every matching component there. A null
// start gives null.
template <class Handler>
GameObject* UIEventSystem::HandlerAbove(GameObject* from) {
    for (Transform* node = from ? &from->transform() : nullptr; node; node = node->parent()) {
        for (const auto& component : node->gameObject()->components()) {
            if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
                return node->gameObject();
            }
        }
    }
    return nullptr;
}
