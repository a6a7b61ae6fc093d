/*
 * Decode turns UTF-8 bytes into code points, and Append and Encode turn them back. Both directions
 * hold to the same limits: nothing above the largest code point and no surrogates, with
 * kReplacement standing in for whatever breaks them. Bad input therefore never fails a call, it
 * only shows up as replacement characters. IsWide is a separate lookup in a table of ranges.
 */
#include "platform/Utf8.h"

namespace {

constexpr char32_t kLargestCodePoint = 0x10FFFF;
constexpr char32_t kSurrogatesBegin = 0xD800;
constexpr char32_t kSurrogatesEnd = 0xDFFF;

// Both bounds are inclusive.
struct WideRange {
    char32_t first;
    char32_t last;
};
constexpr WideRange kWideRanges[] = {
    {0x1100, 0x115F},   // Hangul Jamo
    {0x2E80, 0x303E},   // CJK radicals, punctuation
    {0x3041, 0x33FF},   // kana, CJK compatibility
    {0x3400, 0x4DBF},   // CJK extension A
    {0x4E00, 0x9FFF},   // CJK unified ideographs
    {0xA000, 0xA4CF},   // Yi
    {0xAC00, 0xD7A3},   // Hangul syllables
    {0xF900, 0xFAFF},   // CJK compatibility ideographs
    {0xFE30, 0xFE4F},   // CJK compatibility forms
    {0xFF00, 0xFF60},   // full-width forms
    {0xFFE0, 0xFFE6},   // full-width signs
    {0x20000, 0x3FFFD}, // CJK extensions B and later
};

} // namespace

// The lead byte gives the length and the top bits, and each following byte adds six more: E3 81 82
// goes 3, then 0xC1, then 0x3042.
std::u32string Utf8::Decode(std::string_view text) {
    std::u32string result;
    // Each code point takes at least one byte, so the result never outgrows this.
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        // The least value that needs this many bytes; anything below it is an over-long form.
        char32_t smallest = 0;
        if (lead < 0x80) {
            result.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        }
        // Length stays 0 for a byte that cannot start a character. The size check comes before the
        // loop, so a sequence cut off by the end of the text is not read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                codePoint = (codePoint << 6) | (next & 0x3F);
            }
        }
        // Over-long forms and surrogates are as broken as a stray continuation byte.
        valid = valid && codePoint >= smallest && codePoint <= kLargestCodePoint &&
                !(codePoint >= kSurrogatesBegin && codePoint <= kSurrogatesEnd);
        if (valid) {
            result.push_back(codePoint);
            i += length;
        } else {
            result.push_back(kReplacement);
            // Skips one byte only, so a valid character right after a broken one is still found. A
            // lone E3 81 gives two replacements.
            ++i;
        }
    }
    return result;
}

// The reverse of Decode: 0x3042 is split into 3, 1 and 2, giving E3 81 82.
void Utf8::Append(std::string& text, char32_t codePoint) {
    // Replaced before the length is chosen, so the branches below see only encodable values.
    if (codePoint > kLargestCodePoint || (codePoint >= kSurrogatesBegin && codePoint <= kSurrogatesEnd)) {
        codePoint = kReplacement;
    }
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string text;
    // A lower bound, exact for ASCII; other text makes the string grow.
    text.reserve(codePoints.size());
    for (char32_t codePoint : codePoints)
        Append(text, codePoint);
    return text;
}

// TextMeasurer::WrapLines allows a line break before and after these characters, so editing the
// table also changes wrapping.
bool Utf8::IsWide(char32_t codePoint) {
    for (const auto& range : kWideRanges) {
        if (codePoint >= range.first && codePoint <= range.last) return true;
    }
    return false;
}
