#include "platform/headless/HeadlessHost.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"

namespace {

// The callback a request names is its last text argument ("OnRewardVideoComplete").
std::string CallbackOf(const std::vector<HostBridge::Argument>& arguments) {
    if (arguments.empty()) return {};
    const auto* text = std::get_if<std::string>(&arguments.back());
    return text ? *text : std::string();
}

} // namespace

void HeadlessHost::Call(std::string_view method, const std::vector<Argument>& arguments) {
    _requests.push_back({std::string(method), arguments});
    if (method == "InitSDK") {
        _bridgeObject = CallbackOf(arguments);
    } else if (method == "ShowRewardVideo" || method == "IAP") {
        Answer(CallbackOf(arguments));
    }
}

void HeadlessHost::Answer(std::string callbackMethod) {
    switch (_answers.mode) {
    case Answers::Mode::Never:
        return;
    case Answers::Mode::AtOnce:
        _engine.SendMessage(_bridgeObject, callbackMethod);
        return;
    case Answers::Mode::Delayed:
        _engine.scheduler().DelayedCall(_answers.delaySeconds, [this, callbackMethod] {
            _engine.SendMessage(_bridgeObject, callbackMethod);
        });
        return;
    }
}
