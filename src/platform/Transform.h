#pragma once

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/Math.h"

class GameObject;

// Where an object is: its place in the tree and its local position, rotation and scale.
// World values are computed from the parents on demand, so a parent that moves carries
// its children along without any bookkeeping.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    GameObject* gameObject() const { return _gameObject; }
    Transform* parent() const { return _parent; }
    // Moves this object under `parent` (nullptr: a root of its scene), at the end of the
    // parent's children. With keepWorldPosition the object stays where it is in the world.
    void SetParent(Transform* parent, bool keepWorldPosition = true);

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Position among the parent's children (or among the scene's roots for a root).
    int GetSiblingIndex() const;

    // A direct child by name, or a path of names separated by '/', inactive ones included.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, depth-first in child order.
    Transform* FindDeep(std::string_view name, bool includeInactive = true) const;

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetLocalEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    // Turns the object so that its forward axis points at `target` (world), keeping +Y up.
    void LookAt(const Vector3& target);

    // Moves the object after its last sibling (a layout lists it last).
    void SetAsLastSibling();

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;

private:
    friend class Scene;
    friend class GameObject;
    void DetachFromParent();

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};
