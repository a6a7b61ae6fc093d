#pragma once

#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class ToggleGroup;

// An on/off switch that a click flips. In a group, switching one on switches the others
// off, and unless the group allows it the one that is on cannot be switched off: a click on
// it does nothing, and SetIsOn(false) is refused.
//
// Template fields: "isOn", "group" ({"ref": ...} to a ToggleGroup), and those of Selectable.
class Toggle : public Selectable, public PointerPressHandler {
public:
    // Raised with the new state whenever it changes.
    UiEvent<bool> onValueChanged;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const UiPointer&) override;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Changes the state without raising onValueChanged or telling the group.
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

    ToggleGroup* group() const { return _group; }
    void SetGroup(ToggleGroup* group);

private:
    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};
