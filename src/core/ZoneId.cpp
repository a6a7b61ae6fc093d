/*
 * Changes the case of zone ids, builds checkout ids and picks numbers out of ids. All functions
 * are stateless and work on their argument alone.
 */
#include "core/ZoneId.h"

#include <algorithm>
#include <cctype>
#include <charconv>

std::string ZoneId::ToUpper(std::string_view id) {
    std::string text(id);
    // The character goes through unsigned char because toupper is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string ZoneId::ToLower(std::string_view id) {
    std::string text(id);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Case counts, and the word may stand anywhere in the id.
bool ZoneId::IsCheckout(std::string_view id) {
    return id.find(kCheckoutPrefix) != std::string_view::npos;
}

std::string ZoneId::Checkout(int number) {
    return std::string(kCheckoutPrefix) + std::to_string(number);
}

// Skips to the first digit and stops at the next non-digit: "CHECKOUT12" gives start 8, stop 10
// and the number 12.
int ZoneId::FirstNumber(std::string_view id) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t start = 0;
    while (start < id.size() && !isDigit(id[start]))
        ++start;
    size_t stop = start;
    while (stop < id.size() && isDigit(id[stop]))
        ++stop;
    int number = 0;
    if (start == stop) return number;
    const auto result = std::from_chars(id.data() + start, id.data() + stop, number);
    return result.ec == std::errc() ? number : 0;
}
