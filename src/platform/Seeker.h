#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PathFinder.h"

// One walker's way of asking for paths. It holds at most one request: a new one replaces
// the request still waiting, and the answer never reaches a walker that has been destroyed
// meanwhile.
//
// Without a path finder in the scene (a scene file that lacks it) the walker is answered
// on its next frame with the straight segment, not `found`, and a warning.
class Seeker : public Component {
public:
    using Callback = PathFinder::Callback;

    // Asks for a path from `start` to `end`; `callback` runs on a later frame (see PathFinder).
    void StartPath(const Vector3& start, const Vector3& end, Callback callback);
    // Forgets the waiting request; its callback will not run.
    void CancelPath();
    bool waitingForPath() const { return _waiting != nullptr; }

    void Update(float deltaTime) override;
    // A walker destroyed while it waits must not be called back.
    void OnDisable() override;
    void OnDestroy() override { CancelPath(); }

private:
    // Owns the waiting callback; the path finder holds only a link to it.
    std::shared_ptr<Callback> _waiting;
    // The request the seeker answers itself when there is no path finder.
    bool _answerHere = false;
    Vector3 _start{0.0f};
    Vector3 _end{0.0f};
    std::uint64_t _requestFrame = 0;
};
