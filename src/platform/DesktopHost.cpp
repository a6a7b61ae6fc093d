/*
 * Turns the game's named host requests into calls on a HostOverlay component. Call logs the
 * request, then picks the action by method name and takes the callback from the last argument. The
 * overlay is built by the first request that needs to show something, so InitSDK may come earlier:
 * its name is kept here and handed over on creation.
 */
#include "platform/DesktopHost.h"

#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostOverlay.h"
#include "platform/Log.h"

namespace {

std::string TextAt(const std::vector<HostBridge::Argument>& arguments, size_t index) {
    if (index >= arguments.size()) return {};
    // Text is taken as it is and a number is spelled out, so 5 becomes "5"; an index past the end
    // gives an empty string.
    const auto* text = std::get_if<std::string>(&arguments[index]);
    return text ? *text : std::to_string(std::get<int>(arguments[index]));
}

// The callback a request names is its last argument ("OnRewardVideoComplete").
std::string CallbackOf(const std::vector<HostBridge::Argument>& arguments) {
    return arguments.empty() ? std::string() : TextAt(arguments, arguments.size() - 1);
}

} // namespace

void DesktopHost::Call(std::string_view method, const std::vector<Argument>& arguments) {
    std::ostringstream text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) text << ", ";
        std::visit([&text](const auto& value) { text << value; }, arguments[i]);
    }
    Log::Info("Host: ", method, "(", text.str(), ")");

    if (method == "InitSDK") {
        _bridgeObject = CallbackOf(arguments);
        // An overlay that already exists needs the new name too, as Overlay() copies it just once,
        // on creation.
        if (overlay()) _overlay->bridgeObject = _bridgeObject;
    } else if (method == "ShowRewardVideo") {
        Overlay().ShowRewardVideo(CallbackOf(arguments));
    } else if (method == "IAP") {
        Overlay().ShowStore(TextAt(arguments, 0), CallbackOf(arguments));
    } else if (method == "ShowBanner") {
        // No ad network on the desktop: the strip shows only when asked for (to check layouts).
        if (_showsBanner) Overlay().ShowBanner(TextAt(arguments, 0));
    } else if (method == "ShowRateGame") {
        Overlay().ShowRateGame();
    }
}

HostOverlay* DesktopHost::overlay() const {
    // The raw pointer may outlive its object, for instance when the engine goes, so the token is
    // checked before it is handed out. A token never set counts as expired too, which covers the
    // time before first use.
    return _overlayLifetime.expired() ? nullptr : _overlay;
}

HostOverlay& DesktopHost::Overlay() {
    if (overlay()) return *_overlay;
    Scene& scene = Engine::Current().scene();
    GameObject* root = scene.CreateObject(kOverlayObject);
    scene.KeepAcrossLoads(*root);
    _overlay = root->AddComponent<HostOverlay>();
    _overlay->bridgeObject = _bridgeObject;
    _overlayLifetime = root->LifetimeToken();
    return *_overlay;
}
