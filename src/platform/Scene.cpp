#include "platform/Scene.h"

#include <algorithm>

Scene::~Scene() {
    // Tear down without calling back into game code: the world is going away as a whole.
    _updateOrder.clear();
    _roots.clear();
    _objects.clear();
}

namespace {

constexpr size_t kNowhere = static_cast<size_t>(-1);

// Where the entry numbered `serial` is in a list whose numbers are `serials` (ascending).
size_t PlaceOf(const std::vector<uint64_t>& serials, uint64_t serial) {
    const auto found = std::lower_bound(serials.begin(), serials.end(), serial);
    return found != serials.end() && *found == serial ? static_cast<size_t>(found - serials.begin())
                                                      : kNowhere;
}

// Empties the entries at `places` (kNowhere where nothing was found), which frees what they own; the
// emptied slots are counted in `vacant`. Once half of the list is empty, the entries left close up in one
// pass, keeping their order: a flush costs what it removes, not the size of the world.
template <class Item>
void Vacate(std::vector<Item>& items, std::vector<uint64_t>& serials, const std::vector<size_t>& places,
            size_t& vacant) {
    for (size_t place : places) {
        if (place == kNowhere || !items[place]) continue;
        items[place] = nullptr;
        ++vacant;
    }
    if (vacant * 2 < items.size()) return;
    size_t kept = 0;
    for (size_t place = 0; place < items.size(); ++place) {
        if (!items[place]) continue;
        items[kept] = std::move(items[place]);
        serials[kept] = serials[place];
        ++kept;
    }
    items.resize(kept);
    serials.resize(kept);
    vacant = 0;
}

} // namespace

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    object->_serial = ++_lastSerial;
    _objectSerials.push_back(object->_serial);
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
        if (object && object->name == name && !object->destroyed() && object->activeInHierarchy())
            return object.get();
    }
    return nullptr;
}

void Scene::Update(float deltaTime) {
    // Components created during this pass wait for the next frame. `_live` is isActiveAndEnabled() as the
    // last change of state left it; asking the hierarchy instead costs most of a frame in a big world.
    const size_t count = _updateOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _updateOrder[i];
        if (component && !component->_started && component->_live) {
            component->_started = true;
            component->Start();
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Component* component = _updateOrder[i];
        if (!component || !component->_started || !component->_live) continue;
        component->Update(deltaTime);
        if (!component->_takesFrames) {
            _updateOrder[i] = nullptr;
            ++_vacantUpdates;
        }
    }
    Vacate(_updateOrder, _updateSerials, {}, _vacantUpdates);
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
    // Only the places of what was torn down are looked up and closed: a frame in which a few
    // customers leave must not visit every object of a large market.
    std::vector<size_t> objectPlaces;
    std::vector<size_t> componentPlaces;
    for (GameObject* object : _deleted) {
        objectPlaces.push_back(PlaceOf(_objectSerials, object->_serial));
        for (const auto& component : object->_components) {
            if (component->_takesFrames)
                componentPlaces.push_back(PlaceOf(_updateSerials, component->_updateSerial));
        }
    }
    _deleted.clear();
    _keptAcrossLoads.erase(std::remove_if(_keptAcrossLoads.begin(), _keptAcrossLoads.end(),
                                          [](GameObject* o) { return o->_destroyed; }),
                           _keptAcrossLoads.end());
    Vacate(_updateOrder, _updateSerials, componentPlaces, _vacantUpdates);
    // Last: this frees the objects and their components.
    Vacate(_objects, _objectSerials, objectPlaces, _vacantObjects);
}

void Scene::Delete(GameObject& object) {
    _deleted.push_back(&object);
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
