#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

class Scene;

// A named node of the scene: a transform, an active flag, a layer, a tag and components.
// Objects are created by their Scene (or instantiated from a template) and destroyed at
// the end of the frame in which Destroy was asked for.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    int layer = 0;

    Scene& scene() const { return *_scene; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Asked to be destroyed (it goes at the end of the frame).
    bool destroyed() const { return _destroyed; }
    // Expires when the object is deleted; tweens and delayed calls link to it.
    std::weak_ptr<const void> LifetimeToken() const { return _lifetime; }

    // Adds a component; Awake and OnEnable run at once when the object is active (unless
    // the object is still being built from a template).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        return found;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : _transform.children()) {
            if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &_transform; node; node = node->parent()) {
            if (auto* found = node->gameObject()->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        }
        for (auto* child : _transform.children())
            child->gameObject()->CollectInChildren(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Brings every component of this object and its subtree in line with its active state.
    void RefreshTree();
    void RefreshComponentState(Component& component);
    void OnHierarchyActiveChanged(bool wasActive);

    Scene* _scene;
    // The scene's creation number of this object: its place in the scene's list, found by search.
    uint64_t _serial = 0;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const bool> _lifetime = std::make_shared<const bool>(true);
    bool _activeSelf = true;
    bool _destroyed = false;
};
