#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

class CanvasGroup;
class Image;
class LayoutElement;
class Sequence;
class Toggle;

// A tab button on an engine Toggle of a toggle group: selected, it widens to its expanded
// size, changes its background and shows its caption; deselected, it shrinks back.
//
// Template fields: refs "_element" (LayoutElement), "_icon", "_background" (Images),
// "_nameGroup" (CanvasGroup); "_normalSize", "_normalBackground", "_normalBackgroundColor",
// "_normalIconColor", "_expandedSize", "_expandedBackground", "_expandedBackgroundColor",
// "_expandedIconColor".
class MarketToggleButton : public Component {
public:
    static constexpr float kAnimationDuration = 0.2f;

    LayoutElement* _element = nullptr;
    Image* _icon = nullptr;
    Image* _background = nullptr;
    CanvasGroup* _nameGroup = nullptr;
    Vector2 _normalSize{100.0f};
    std::string _normalBackground;
    Color _normalBackgroundColor{1.0f};
    Color _normalIconColor{1.0f};
    Vector2 _expandedSize{100.0f};
    std::string _expandedBackground;
    Color _expandedBackgroundColor{1.0f};
    Color _expandedIconColor{1.0f};

    UiEvent<MarketToggleButton*> onSelected;
    UiEvent<MarketToggleButton*> onDeselected;
    bool IsSubscribedToEvents = false;

    void Deserialize(FieldReader& fields) override;

    // Listens to the toggle.
    void Initialize();
    void SubscribeToEvents();
    void UnSubscribeToEvents();

    bool interactable() const;
    void interactable(bool value);
    bool IsSelected() const;
    // Switches the toggle on (the group switches the others off) or off.
    void Select();
    void Deselect();

    Sequence& ShowSelectedAnimation(float duration);
    Sequence& ShowDeselectedAnimation(float duration);
    // Tabs do not move when pressed.
    Sequence& ShowPressedAnimation(float duration);

protected:
    virtual void OnSelected();
    virtual void OnDeselected();

private:
    Toggle* toggle();
    void OnValueChanged(bool on);

    Toggle* _toggle = nullptr;
    UiEvent<bool>::ListenerId _listener = 0;
};
