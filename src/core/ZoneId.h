#pragma once

#include <string>
#include <string_view>

// The words that name the places of the market ("FRUIT", "PARKING", "CHECKOUT2", ...) and the few things the
// game reads out of them.
class ZoneId {
public:
    static constexpr std::string_view kFruit = "FRUIT";
    static constexpr std::string_view kMeat = "MEAT";
    static constexpr std::string_view kParking = "PARKING";
    static constexpr std::string_view kCheckoutPrefix = "CHECKOUT";
    static constexpr std::string_view kUsher = "USHER";
    static constexpr std::string_view kCleaner = "CLEANER";
    static constexpr std::string_view kOffice = "OFFICE";
    static constexpr std::string_view kVendingMachine1 = "VENDINGMACHINE_1";
    static constexpr std::string_view kVendingMachine2 = "VENDINGMACHINE_2";

    // Zone ids are ASCII; these change the letters and nothing else.
    static std::string ToUpper(std::string_view id);
    static std::string ToLower(std::string_view id);

    // True for "CHECKOUT" followed by anything, as the checkout counters are named.
    static bool IsCheckout(std::string_view id);
    // "CHECKOUT" + n.
    static std::string Checkout(int number);
    // The number in the first run of digits of the id; 0 when it has none or it does not fit.
    static int FirstNumber(std::string_view id);
};
