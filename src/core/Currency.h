#pragma once

// What a price is paid in.
enum class Currency {
    // Money, earned at the checkouts.
    Normal = 0,
    // Gems, the premium currency.
    Premium = 1,
};
