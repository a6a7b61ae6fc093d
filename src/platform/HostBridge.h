#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The door to the host the game runs in (a phone's activity, the desktop window, or a
// headless test double): fire-and-forget calls by method name with boxed arguments. The
// host answers later by sending a message, by object and method name, into the scene.
class HostBridge {
public:
    using Argument = std::variant<int, std::string>;

    virtual ~HostBridge() = default;
    virtual void Call(std::string_view method, const std::vector<Argument>& arguments) = 0;
};
