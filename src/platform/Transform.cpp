/*
 * Each transform stores only local values, and world values come from recursing through _parent to
 * the root. The setters do the reverse: they bring a world value into the parent's space and store
 * the result locally. The tree is held twice, as _parent and as the parent's _children, with roots
 * listed by the scene instead, so a move has to update both sides.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/Scene.h"

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Gives -1 when the list that should hold this transform does not contain it.
int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _gameObject->scene().RootTransforms();
    auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

// Afterwards the transform is in neither a child list nor the scene's roots; SetParent puts it
// into its new list straight away.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    } else {
        _gameObject->scene().RemoveRoot(this);
    }
}

// The old entry is erased before the new one is added, so the transform is listed just once. A
// root keeps its place.
void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so passing this object is refused too. A cycle
    // would make every recursion towards the root endless.
    for (auto* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) return; // an object cannot become its own descendant
    }
    // This state and the world values must be read before detaching, since they depend on the old
    // parent.
    const bool wasActive = _gameObject->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(this);
    } else {
        _gameObject->scene().AddRoot(this);
    }
    if (keepWorldPosition) {
        // The setters now work against the new parent: world x 10 under an unrotated parent at x 4
        // with scale 2 becomes local x 3.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // The lower bound avoids dividing by zero under a parent collapsed to zero scale.
        localScale = worldScale / glm::max(parentScale, Vector3(1e-6f));
    }
    _gameObject->OnHierarchyActiveChanged(wasActive);
}

// Each step takes the first child with the name and never backtracks: if two children are called
// "A" and only the second holds "B", "A/B" finds nothing. An empty path gives nullptr, while a
// trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* child : current->_children) {
            if (child->_gameObject->name == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name, bool includeInactive) const {
    for (auto* child : _children) {
        // Skipping an inactive child skips its whole subtree, active descendants included.
        if (!includeInactive && !child->_gameObject->activeSelf()) continue;
        if (child->_gameObject->name == name) return child;
        if (auto* found = child->FindDeep(name, includeInactive)) return found;
    }
    return nullptr;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Translation × rotation × scale, written out: the renderer asks this of every mesh every frame.
    glm::mat4 local = glm::toMat4(localRotation);
    // Scaling the columns of the rotation matrix applies the scale before the rotation, in the
    // object's own axes.
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // Cancels the parent's rotation, so that rotation() multiplies it back to the requested value.
    localRotation = _parent ? glm::inverse(_parent->rotation()) * worldRotation : worldRotation;
}

// Different angles can describe one rotation, so these may differ from the ones last set.
Vector3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion(glm::radians(degrees)));
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation = Quaternion(glm::radians(degrees));
}

// Multiplied axis by axis without regard to rotations between levels, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * localScale : localScale;
}

void Transform::LookAt(const Vector3& target) {
    Vector3 direction = target - position();
    // Normalizing a zero direction would give NaN, so a target at the object's own position leaves
    // the rotation alone.
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    // Looking almost straight up or down is nearly parallel to +Y, which leaves no usable sideways
    // axis, so +Z serves as up.
    const Vector3 up = std::abs(direction.y) > 0.999f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    SetRotation(glm::quatLookAtLH(direction, up));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, rotate and move through each level up to the root: the same result as the
    // matrix product, for a fraction of its cost (every world position of every walker asks this).
    const Vector3 inParent = localPosition + localRotation * (localScale * localPoint);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root downwards, in reverse order. With position 1, scale 2 and no
// rotation, 3 maps to 7 there, and here 7 becomes (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unscaled = glm::inverse(localRotation) * (inParent - localPosition);
    // A collapsed axis (an object popping in from zero scale) maps every point onto the origin of that axis.
    return Vector3(localScale.x != 0.0f ? unscaled.x / localScale.x : 0.0f,
                   localScale.y != 0.0f ? unscaled.y / localScale.y : 0.0f,
                   localScale.z != 0.0f ? unscaled.z / localScale.z : 0.0f);
}
