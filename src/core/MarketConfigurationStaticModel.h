#pragma once

// Tuning constants shared by every zone. The initial money is not here: a new save sets it.
struct MarketConfigurationStaticModel {
    // Checkout slots of the market.
    static constexpr int maxCashiers = 4;
    // Service speed factor while the player holds a shop or a checkout pressed.
    static constexpr float HoldUpRate = 2.0f;
    // Seconds one power-up video adds, and the most the power-up may run ahead of now.
    static constexpr int videoPowerUpDuration = 600;
    static constexpr int maxVideoPowerUpDuration = 36000;
    // Income factor the earnings-boost menu shows.
    static constexpr int videoPowerUp = 2;
    // Gems that triple the welcome-back earnings.
    static constexpr int multiplyCost = 30;
};
