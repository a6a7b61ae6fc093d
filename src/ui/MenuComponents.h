#pragma once

class ComponentRegistry;

// The interface's component types, by the names the menu templates use. The game's own types
// are registered by GameComponents; the program registers both.
class MenuComponents {
public:
    static void Register(ComponentRegistry& registry);
};
