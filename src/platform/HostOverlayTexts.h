#pragma once

// Everything the desktop's stand-in for the phone host says, in one place. Plain English
// until these screens get keys in the translation tables; "{0}" marks where a value goes.
struct HostOverlayTexts {
    static constexpr const char* kVideoTitle = "Sponsored video";
    static constexpr const char* kVideoCountdown = "Reward in {0} s";
    static constexpr const char* kVideoHint = "Closing the video early gives no reward";
    static constexpr const char* kStoreTitle = "Confirm purchase";
    static constexpr const char* kStoreQuestion = "Buy gem pack {0}?";
    static constexpr const char* kStoreNote = "Desktop test store: nothing is charged";
    static constexpr const char* kBuy = "Buy";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kBanner = "Advertisement  ·  banner {0}";
    static constexpr const char* kRateTitle = "Enjoying Aisles?";
    static constexpr const char* kRateQuestion = "Tap a star to rate the game";
    static constexpr const char* kRateThanks = "Thank you for rating!";
};
