/*
 * Keeps a list of live toggles and switches the rest off when one goes on. Toggles enter and leave
 * through Register and Unregister, and report going on through NotifyToggleOn. Start switches the
 * first one on if the group needs one.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/FieldReader.h"
#include "platform/ui/Toggle.h"

void ToggleGroup::Deserialize(FieldReader& fields) {
    fields.Read("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    // Toggles that outlive their group must not reach back into it.
    const std::vector<Toggle*> members = _toggles;
    // SetGroup calls Unregister for a live toggle, which erases from _toggles, so the loop runs
    // over the copy.
    for (auto* toggle : members)
        toggle->SetGroup(nullptr);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy: listeners of the switched-off toggles may change the group.
    const std::vector<Toggle*> others = _toggles;
    for (auto* other : others) {
        // Read again at each step, since an earlier listener may already have switched this one
        // off.
        if (other == &toggle || !other->isOn()) continue;
        // SetIsOn(false) would be refused here while allowSwitchOff is false, so the state is set
        // directly and the event raised by hand.
        other->SetIsOnWithoutNotify(false);
        other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* toggle) { return toggle->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(_toggles.begin(), _toggles.end(), std::back_inserter(on),
                 [](const Toggle* toggle) { return toggle->isOn(); });
    return on;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
    if (toggle.isOn()) NotifyToggleOn(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), &toggle), _toggles.end());
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || _toggles.empty() || AnyTogglesOn()) return;
    _toggles.front()->SetIsOn(true);
}
