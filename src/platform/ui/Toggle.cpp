/*
 * Holds an on/off state that clicks change through SetIsOn, and joins or leaves its group's list
 * as it is enabled, disabled or given another group.
 */
#include "platform/ui/Toggle.h"

#include "platform/FieldReader.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::Deserialize(FieldReader& fields) {
    Selectable::Deserialize(fields);
    fields.Read("isOn", _isOn);
    fields.ReadRef("group", _group);
}

void Toggle::OnEnable() {
    if (_group) _group->Register(*this);
}

void Toggle::OnDisable() {
    if (_group) _group->Unregister(*this);
}

void Toggle::OnPointerClick(const UiPointer&) {
    if (!IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    const bool grouped = _group && isActiveAndEnabled();
    // The group's rule binds only a live toggle; an inactive one can be switched off freely.
    if (!on && grouped && !_group->allowSwitchOff) return;
    _isOn = on;
    // The others' listeners run before this toggle's own.
    if (on && grouped) _group->NotifyToggleOn(*this);
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == _group) return;
    const bool live = isActiveAndEnabled();
    if (_group && live) _group->Unregister(*this);
    _group = group;
    if (_group && live) _group->Register(*this);
}
