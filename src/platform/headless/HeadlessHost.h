#pragma once

#include <string>
#include <vector>

#include "platform/HostBridge.h"

class Engine;

// A host that answers by configuration, for tests and headless runs: every video and
// purchase succeeds at once, never, or after a delay of game time.
class HeadlessHost : public HostBridge {
public:
    struct Answers {
        enum class Mode { AtOnce, Never, Delayed };
        Mode mode = Mode::AtOnce;
        float delaySeconds = 0.0f;
    };
    struct Request {
        std::string method;
        std::vector<Argument> arguments;
    };

    HeadlessHost(Engine& engine, Answers answers) : _engine(engine), _answers(answers) {}

    void Call(std::string_view method, const std::vector<Argument>& arguments) override;

    // Every request so far, oldest first.
    const std::vector<Request>& requests() const { return _requests; }
    void SetAnswers(Answers answers) { _answers = answers; }

private:
    // Sends `callbackMethod` with `argument` (the product, for a purchase) as configured.
    void Answer(std::string callbackMethod, std::string argument);

    Engine& _engine;
    Answers _answers;
    std::string _bridgeObject;
    std::vector<Request> _requests;
};
