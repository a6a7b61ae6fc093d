/*
 * Ties the engine's component types to the names templates give them, so a changed string here no
 * longer matches templates using the old one. The Engine constructor runs it on its own registry;
 * navigation and interface types are added by their own functions.
 */
#include "platform/EngineComponents.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/NavigationComponents.h"
#include "platform/ParticleEmitter.h"
#include "platform/ScreenEffect.h"
#include "platform/TextLabel.h"
#include "platform/ui/UiComponents.h"

void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<Camera>("Camera");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<ParticleEmitter>("ParticleEmitter");
    registry.Register<Light>("Light");
    registry.Register<ScreenEffect>("ScreenEffect");
    RegisterNavigationComponents(registry);
    RegisterUiComponents(registry);
}
