#pragma once

#include <string>

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiPointer.h"

class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class UiBurst;

// The game's pressable button, on an engine Button of the same object: it shrinks and darkens
// while pressed, springs back when released, and clicks on release when it is usable then,
// also when the finger was lifted outside it. A scroll view around it stays still while it
// is pressed, so that a press is never taken for a drag.
//
// Template fields: "_background" (ref to an Image), "_onClickedFx" (ref to a UiBurst),
// "_disabledSprite" (the background's sprite while the button cannot be used; none keeps it).
class MarketButton : public Component {
public:
    // Seconds of the press and release animations.
    static constexpr float kPressDuration = 0.2f;
    static constexpr float kPressedScale = 0.9f;
    // How much black the background takes while pressed.
    static constexpr float kPressedDarkening = 0.25f;

    // Raised on each accepted click.
    UiEvent<> onClick;
    // Raised when the release animation has ended.
    UiEvent<> onClickReleased;
    // Run on each accepted click, before onClick.
    std::function<void()> extraEffect;

    Button* _button = nullptr;
    Image* _background = nullptr;
    UiBurst* _onClickedFx = nullptr;
    std::string _disabledSprite;
    Color _originalColor{1.0f};
    CanvasGroup* ParentCanvas = nullptr;
    ScrollRect* ParentScroll = nullptr;
    // Game time of the last accepted click.
    float TimeLastClick = -1.0e6f;
    bool IsPressedDown = false;
    bool IsPointerInside = false;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDisable() override;

    // Usable: the engine button and every group above it.
    bool interactable() const;
    // Sets the engine button's own usability.
    void interactable(bool value);

    virtual void OnPointerDown(const UiPointer& pointer);
    virtual void OnPointerUp(const UiPointer& pointer);
    virtual void OnPointerEnter(const UiPointer& pointer);
    virtual void OnPointerExit(const UiPointer& pointer);

protected:
    virtual void StartClick();
    virtual void ReleaseClick();
    virtual void ShowClickAnimation();
    // Clicks when usable: sound, effect, extraEffect, onClick.
    virtual void OnClickDetected();

    void ShowPressAnimation();
    void ShowReleaseAnimation();
    void DisableParentScroll();
    void EnableParentScroll();
    static float Now();

private:
    // The background's own sprite, kept while the disabled one shows.
    std::string _enabledSprite;
};
