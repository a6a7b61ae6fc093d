#pragma once

class ComponentRegistry;

// Every component type the game's templates and scenes name, registered by that name.
class GameComponents {
public:
    static void Register(ComponentRegistry& registry);
};
