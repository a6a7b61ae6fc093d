/*
 * Keeps components in step with the active flags of their object and its parents. Attaching a
 * component or switching an object leads to RefreshComponentState, which compares the wanted state
 * with what the component was last told and calls Awake, OnEnable or OnDisable only on a
 * difference. While the scene is under construction it does nothing.
 */
#include "platform/GameObject.h"

#include "platform/Scene.h"

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* node = &_transform; node; node = node->parent()) {
        if (!node->gameObject()->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Read before the flag changes: under an inactive parent it is false both before and after, so
    // the tree is not walked.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) RefreshTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& added = *component;
    _components.push_back(std::move(component));
    _scene->Register(added);
    RefreshComponentState(added);
}

void GameObject::RefreshTree() {
    // Components may add components while they wake; walk by index over what exists now.
    const size_t count = _components.size();
    for (size_t i = 0; i < count && i < _components.size(); ++i)
        RefreshComponentState(*_components[i]);
    // A copy, because callbacks below may change the child list during the loop.
    const std::vector<Transform*> children = _transform.children();
    for (auto* child : children)
        child->gameObject()->RefreshTree();
}

void GameObject::RefreshComponentState(Component& component) {
    if (_scene->IsUnderConstruction()) return;
    const bool active = activeInHierarchy();
    if (active && !component._awoken && !_destroyed) {
        // Set before the call, so that a refresh from inside Awake does not run it twice.
        component._awoken = true;
        component.Awake();
    }
    const bool live = active && component._enabled && !_destroyed;
    if (live && !component._live) {
        component._live = true;
        component.OnEnable();
    } else if (!live && component._live) {
        component._live = false;
        component.OnDisable();
    }
}
