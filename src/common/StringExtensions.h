#pragma once

#include <string>

// Text helpers of the translation loader.
class StringExtensions {
public:
    // `s` with the five XML entities decoded: "&apos;", "&quot;", "&gt;", "&lt;" and, last,
    // "&amp;", so that "&amp;lt;" becomes "&lt;" and not "<". Anything else, malformed
    // entities included, stays as it is.
    static std::string UnescapeXML(std::string s);
};
