#pragma once

#include <string>
#include <string_view>

// UTF-8 text as code points and back. Texts come from translation files and saves, so a
// broken byte sequence must not stop the game: it reads as U+FFFD, one per bad byte.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    static void Append(std::string& text, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
    // Ideographs, kana, Hangul and full-width forms: a line may break before or after
    // any of them, and they are about one em wide.
    static bool IsWide(char32_t codePoint);
};
