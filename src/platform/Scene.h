#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

// The live world: it owns every GameObject, runs the component calls of a frame in
// creation order and removes destroyed objects at the end of the frame.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A new, active, empty object under `parent` (nullptr: a new root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object and its subtree for removal at the end of the frame; from now on
    // they get no calls but OnDisable and OnDestroy.
    void Destroy(GameObject* object);

    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    // The first root object with this name.
    GameObject* FindRoot(std::string_view name) const;
    // The first active object with this name anywhere in the world.
    GameObject* Find(std::string_view name) const;
    size_t objectCount() const { return _objects.size() - _vacantObjects; }

    // Start for components on their first frame, then Update for every live one.
    void Update(float deltaTime);
    // Runs OnDisable/OnDestroy of everything destroyed this frame and deletes it.
    void FlushDestroyed();
    // Destroys every root except the ones kept across scene loads, at once.
    void Clear();

    // While a template is being built its components get no calls; when the outermost
    // build ends, the new tree wakes up as a whole, so fields and references are all set
    // before the first Awake.
    void BeginConstruction() { ++_constructionDepth; }
    void EndConstruction(const std::vector<GameObject*>& builtRoots);
    bool IsUnderConstruction() const { return _constructionDepth > 0; }

    // Kept when another scene replaces this one (the host bridge, for example).
    void KeepAcrossLoads(GameObject& root);

private:
    friend class GameObject;
    friend class Transform;
    void Register(Component& component) {
        if (!component._takesFrames) return;
        component._updateSerial = ++_lastSerial;
        _updateOrder.push_back(&component);
        _updateSerials.push_back(component._updateSerial);
    }
    void AddRoot(Transform* root) { _roots.push_back(root); }
    void RemoveRoot(Transform* root);
    void MarkDestroyed(GameObject& object);
    void Delete(GameObject& object);

    // Every object in creation order, beside their creation numbers (ascending, so that a
    // deleted object's place is found by binary search instead of a pass over the world). A
    // deleted object leaves an empty slot until half the slots are empty.
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<uint64_t> _objectSerials;
    size_t _vacantObjects = 0;
    std::vector<Transform*> _roots;
    // The components that take frames, in the order they were added, beside their numbers; empty
    // slots as above.
    std::vector<Component*> _updateOrder;
    std::vector<uint64_t> _updateSerials;
    size_t _vacantUpdates = 0;
    uint64_t _lastSerial = 0;
    std::vector<GameObject*> _pendingDestroy;
    // Torn down by this flush and waiting to leave the lists above.
    std::vector<GameObject*> _deleted;
    int _constructionDepth = 0;
    std::vector<GameObject*> _awaitingWake;
    std::vector<GameObject*> _keptAcrossLoads;
};
