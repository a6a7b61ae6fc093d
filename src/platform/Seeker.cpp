/*
 * Passes path requests to the path finder, or answers them itself from Update when there is none;
 * dropping _waiting is what cancels a request, since the path finder's weak link then expires.
 */
#include "platform/Seeker.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void Seeker::StartPath(const Vector3& start, const Vector3& end, Callback callback) {
    CancelPath();
    _waiting = std::make_shared<Callback>(std::move(callback));
    if (!PathFinder::instance) {
        Log::Warning("Seeker: no path finder in the scene; \"", gameObject()->name, "\" walks straight");
        _answerHere = true;
        _start = start;
        _end = end;
        // A request made in frame 10 is skipped by an Update in frame 10 and answered in frame 11.
        _requestFrame = Engine::Current().frameCount();
        return;
    }
    std::weak_ptr<Callback> waiting = _waiting;
    PathFinder::instance->RequestPath(start, end, waiting, [this, waiting](const NavigationPath& path) {
        // Taken out before the call: the callback may well start the next path.
        if (std::shared_ptr<Callback> callback = waiting.lock()) {
            _waiting.reset();
            (*callback)(path);
        }
    });
}

void Seeker::CancelPath() {
    _waiting.reset();
    _answerHere = false;
}

void Seeker::Update(float) {
    if (!_answerHere || Engine::Current().frameCount() <= _requestFrame) return;
    NavigationPath path;
    path.corners = {_start, _end};
    // Request state is cleared before the call, so a StartPath inside the callback is not wiped
    // afterwards.
    std::shared_ptr<Callback> callback = std::move(_waiting);
    _answerHere = false;
    (*callback)(path);
}

void Seeker::OnDisable() {
    // A seeker that is merely disabled keeps its request.
    if (gameObject()->destroyed()) CancelPath();
}
