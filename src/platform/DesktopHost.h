#pragma once

#include "platform/HostBridge.h"

// The desktop stands in for the phone's host. Without a window there is nothing to show
// the player, so requests are logged and never rewarded.
class DesktopHost : public HostBridge {
public:
    void Call(std::string_view method, const std::vector<Argument>& arguments) override;
};
