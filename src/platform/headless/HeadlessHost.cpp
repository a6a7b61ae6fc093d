/*
 * Records each request and answers videos and purchases through Engine::SendMessage. InitSDK has
 * to come first, because it names the object that later answers are sent to.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"

namespace {

// The callback a request names is its last text argument ("OnRewardVideoComplete").
std::string CallbackOf(const std::vector<HostBridge::Argument>& arguments) {
    if (arguments.empty()) return {};
    const auto* text = std::get_if<std::string>(&arguments.back());
    // A last argument that is not text gives an empty name.
    return text ? *text : std::string();
}

} // namespace

void HeadlessHost::Call(std::string_view method, const std::vector<Argument>& arguments) {
    // Recorded before answering, so the list keeps request order even if an immediate answer leads
    // to another call.
    _requests.push_back({std::string(method), arguments});
    if (method == "InitSDK") {
        _bridgeObject = CallbackOf(arguments);
    } else if (method == "ShowRewardVideo") {
        Answer(CallbackOf(arguments), {});
    } else if (method == "IAP") {
        // As a store does, the answer names the product it confirmed.
        const auto* product = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments.front());
        Answer(CallbackOf(arguments), product ? *product : std::string());
    }
}

void HeadlessHost::Answer(std::string callbackMethod, std::string argument) {
    switch (_answers.mode) {
    case Answers::Mode::Never:
        return;
    case Answers::Mode::AtOnce:
        _engine.SendMessage(_bridgeObject, callbackMethod, argument);
        return;
    case Answers::Mode::Delayed:
        // The texts are copied because the parameters are gone by then; the host itself must still
        // exist when the delay ends. A later SetAnswers does not affect an answer already
        // scheduled.
        _engine.scheduler().DelayedCall(_answers.delaySeconds, [this, callbackMethod, argument] {
            _engine.SendMessage(_bridgeObject, callbackMethod, argument);
        });
        return;
    }
}
