#pragma once

#include <cstdint>
#include <string_view>

class GameObject;
class Transform;
class FieldReader;

// A piece of behaviour on a GameObject. The scene calls, in this order: Awake once when
// the object is first active, OnEnable each time it becomes active and enabled, Start on
// its first frame (before its first Update), Update every frame while active and enabled,
// OnDisable when it stops being so, and OnDestroy when it is removed at the end of a frame.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    // isActiveAndEnabled() as the last change of state left it, without walking the parents: the same
    // once the scene is built, and what passes over every mesh or label of a frame should read.
    bool isLive() const { return _live; }

    // Fields from a template or scene file; references to other objects resolve after the
    // whole tree exists.
    virtual void Deserialize(FieldReader&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component without an Update of its own leaves the scene's per-frame pass after this first call:
    // most components of a large world have none, and would otherwise be called every frame for nothing.
    virtual void Update(float) { _takesFrames = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // A message sent by object and method name (the host's answers arrive this way);
    // true when this component handles `method`.
    virtual bool ReceiveMessage(std::string_view /*method*/, std::string_view /*argument*/) { return false; }

protected:
    // For components that never start nor update (meshes, colliders, labels, navigation shapes), called in
    // their constructor: the scene leaves them out of its per-frame pass, which a big world would fill.
    void SkipFrames() { _takesFrames = false; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _takesFrames = true;
    // OnEnable has run without a matching OnDisable.
    bool _live = false;
    // The scene's number for this component in its update order, which its place there is found by.
    uint64_t _updateSerial = 0;
};
