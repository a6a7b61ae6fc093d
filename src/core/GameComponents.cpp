#include "core/GameComponents.h"

#include "meta/GameSDK.h"
#include "platform/ComponentRegistry.h"
#include "simulation/SceneObjectPool.h"

void GameComponents::Register(ComponentRegistry& registry) {
    registry.Register<GameSDK>("GameSDK");
    registry.Register<SceneObjectPool>("SceneObjectPool");
}
