#pragma once

#include <vector>

#include "platform/Component.h"

class Toggle;

// Keeps its toggles exclusive: at most one is on, and, unless switching off is allowed,
// exactly one once the group has started (the first toggle when none was on).
//
// Template field: "allowSwitchOff".
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void OnDestroy() override;

    // Switches every other toggle of the group off; called by a toggle that went on.
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return _toggles; }

private:
    friend class Toggle;
    // Toggles join while they are active; one that joins switched on wins over the others.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void EnsureValidState();

    std::vector<Toggle*> _toggles;
};
