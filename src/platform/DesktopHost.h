#pragma once

#include <memory>
#include <string>

#include "platform/HostBridge.h"

class HostOverlay;

// The desktop stands in for the phone's host: it shows what a phone would (a rewarded
// video, the store's confirmation of a gem pack, a banner, the rating prompt) on an
// overlay of its own, and answers the bridge as the phone does, only on success. Every
// request is logged as well.
class DesktopHost : public HostBridge {
public:
    // The root object of the overlay, kept across scene loads like the bridge itself.
    static constexpr const char* kOverlayObject = "HostOverlay";

    // `showsBanner`: the banner requests show the strip (there is no ad network to fill it, so
    // by default they show nothing).
    explicit DesktopHost(bool showsBanner = false) : _showsBanner(showsBanner) {}

    void Call(std::string_view method, const std::vector<Argument>& arguments) override;

    // The overlay of the current engine's world, made on first use (nullptr before).
    HostOverlay* overlay() const;

private:
    HostOverlay& Overlay();

    bool _showsBanner;
    std::string _bridgeObject;
    HostOverlay* _overlay = nullptr;
    std::weak_ptr<const void> _overlayLifetime;
};
