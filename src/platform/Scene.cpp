#include "platform/Scene.h"

#include <algorithm>

Scene::~Scene() {
    // Tear down without calling back into game code: the world is going away as a whole.
    _updateOrder.clear();
    _roots.clear();
    _objects.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    if (parent) {
        object->_transform._parent = parent;
        parent->_children.push_back(&object->_transform);
    } else {
        _roots.push_back(&object->_transform);
    }
    return object;
}

void Scene::RemoveRoot(Transform* root) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), root), _roots.end());
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto* root : _roots) {
        if (root->gameObject()->name == name && !root->gameObject()->destroyed()) return root->gameObject();
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->name == name && !object->destroyed() && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

void Scene::Update(float deltaTime) {
    // Components created during this pass wait for the next frame. `_live` is isActiveAndEnabled() as the
    // last change of state left it; asking the hierarchy instead costs most of a frame in a big world.
    const size_t count = _updateOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _updateOrder[i];
        if (!component->_started && component->_live) {
            component->_started = true;
            component->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* component = _updateOrder[i];
        if (component->_started && component->_live) component->Update(deltaTime);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyed) return;
    // Disable first, while the tree is still whole, so OnDisable sees its parents.
    const bool wasLive = object->activeInHierarchy();
    MarkDestroyed(*object);
    if (wasLive) object->RefreshTree();
    _pendingDestroy.push_back(object);
}

void Scene::MarkDestroyed(GameObject& object) {
    object._destroyed = true;
    for (auto* child : object._transform._children)
        MarkDestroyed(*child->gameObject());
}

void Scene::FlushDestroyed() {
    if (_pendingDestroy.empty()) return;
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!_pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(_pendingDestroy);
        for (auto* object : batch)
            Delete(*object);
    }
    _updateOrder.erase(std::remove_if(_updateOrder.begin(), _updateOrder.end(),
                                      [](Component* c) { return c->_gameObject->_destroyed; }),
                       _updateOrder.end());
    _keptAcrossLoads.erase(std::remove_if(_keptAcrossLoads.begin(), _keptAcrossLoads.end(),
                                          [](GameObject* o) { return o->_destroyed; }),
                           _keptAcrossLoads.end());
    _objects.erase(
        std::remove_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->_destroyed; }),
        _objects.end());
}

void Scene::Delete(GameObject& object) {
    for (auto* child : object._transform._children)
        Delete(*child->gameObject());
    for (auto& component : object._components) {
        if (component->_live) {
            component->_live = false;
            component->OnDisable();
        }
        if (component->_awoken) {
            // A subtree destroyed twice in one frame is torn down once.
            component->_awoken = false;
            component->OnDestroy();
        }
    }
    if (object._transform._parent && !object._transform._parent->_gameObject->_destroyed) {
        object._transform.DetachFromParent();
    } else if (!object._transform._parent) {
        RemoveRoot(&object._transform);
    }
}

void Scene::Clear() {
    const std::vector<Transform*> roots = _roots;
    for (auto* root : roots) {
        GameObject* object = root->gameObject();
        if (std::find(_keptAcrossLoads.begin(), _keptAcrossLoads.end(), object) == _keptAcrossLoads.end()) {
            Destroy(object);
        }
    }
    FlushDestroyed();
}

void Scene::EndConstruction(const std::vector<GameObject*>& builtRoots) {
    _awaitingWake.insert(_awaitingWake.end(), builtRoots.begin(), builtRoots.end());
    if (--_constructionDepth > 0) return;
    // Waking may build more templates; those wake in their own, nested, pass.
    std::vector<GameObject*> waking;
    waking.swap(_awaitingWake);
    for (auto* root : waking) {
        if (!root->destroyed()) root->RefreshTree();
    }
}

void Scene::KeepAcrossLoads(GameObject& root) {
    if (std::find(_keptAcrossLoads.begin(), _keptAcrossLoads.end(), &root) == _keptAcrossLoads.end()) {
        _keptAcrossLoads.push_back(&root);
    }
}
