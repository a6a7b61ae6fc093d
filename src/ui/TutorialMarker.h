#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiDrawList.h"

class Button;
class RectTransform;

// One marker of the tutorial: a click area over what the player must tap next, with a bobbing pointer
// over it. It follows its target every frame: an interface element (a menu's button, or the guide's own
// bubble for a step that only talks), or a place in the world as the camera shows it. Its click counts the
// step of its guide; what the step then does is the tutorial's, so the button underneath is never pressed
// twice.
//
// Template fields:
//   "_guide":      "Main" (default), "HoldUp", "Police" or "School": whose step the click counts
//   "_step":       that step's number
//   "_target":     scene path of the interface element to cover ("UI/Menus/ShopMenu/Header/BackButton")
//   "_zone":       or a zone of the market ("FRUIT", "OFFICE", "VENDINGMACHINE_1") to stand over
//   "_worldPath":  or a scene path of a world object ("FeeBooth", "PoliceStation/PoliceCar")
//   "_button":     {"ref": ...} the click area (this object's own Button when not given)
//   "_pointer":    {"ref": ...} the pointer that bobs above the click area
//   "_padding":    interface units the click area reaches beyond an interface target (default 16)
//   "_worldSize":  the click area's side over a world place, in interface units (default 240)
class TutorialMarker : public Component {
public:
    enum class Guide { Main, HoldUp, Police, School };

    // How far the pointer bobs, in interface units, and how many times a second.
    static constexpr float kBobHeight = 22.0f;
    static constexpr float kBobsPerSecond = 1.4f;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update(float deltaTime) override;

    // The middle of the click area on the screen (pixels from the top-left corner), once the marker has
    // found its target on screen; nothing while it has not.
    std::optional<Vector2> ClickPoint() const;
    // The click area on the screen, once placed.
    std::optional<ScreenRect> ClickArea() const;
    // The marker covers the guide's bubble: the step only talks.
    bool OnDialog() const;
    // Counts the marker's step, as a tap on its click area does.
    void Click() const;

    Guide _guide = Guide::Main;
    int _step = 0;
    std::string _target;
    std::string _zone;
    std::string _worldPath;
    Button* _button = nullptr;
    RectTransform* _pointer = nullptr;
    float _padding = 16.0f;
    float _worldSize = 240.0f;

private:
    // Where the target stands on the screen now, in pixels; nothing when it is not there.
    std::optional<ScreenRect> TargetOnScreen() const;
    std::optional<Vector3> WorldPlace() const;
    // The part of `area` on the screen; nothing when none of it is.
    static std::optional<ScreenRect> OnScreen(const ScreenRect& area);
    // Puts the click area over `area` (pixels) and the pointer above it, bobbing.
    void PlaceOver(const ScreenRect& area);

    RectTransform* _rect = nullptr;
    float _pointerRestY = 0.0f;
    float _time = 0.0f;
    bool _placed = false;
};
