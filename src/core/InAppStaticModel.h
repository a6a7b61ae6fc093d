#pragma once

#include <string>

// One gem pack of the shop, as the shop menu's template lists it.
struct InAppStaticModel {
    // Sent to the store, as decimal text, to ask for the pack.
    int id = 0;
    // The store's product name, carried along.
    std::string sku;
    // Shown as the row's title as written: pack names are not translated.
    std::string name;
    // The price as the store shows it ("4,99 €").
    std::string price;
    // Gems credited once the store confirms the purchase.
    int reward = 0;
    // The atlas sprite of the pack.
    std::string icon;
};
