/*
 * Ties a component's state to its game object. transform() needs an attached object;
 * isActiveAndEnabled and SetEnabled also work without one.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

Transform* Component::transform() const {
    return &_gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_gameObject->destroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) _gameObject->RefreshComponentState(*this);
}
