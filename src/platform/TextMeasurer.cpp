/*
 * Text is decoded to code points, split into lines and measured by adding up the advances a
 * concrete measurer supplies. MeasureWidth goes through MeasureSize, which goes through WrapLines,
 * so measuring and wrapping agree on where lines end. Active picks the installed measurer or a
 * built-in estimate.
 */
#include "platform/TextMeasurer.h"

#include <algorithm>

#include "platform/EstimatedTextMeasurer.h"
#include "platform/Utf8.h"

namespace {

TextMeasurer* installed = nullptr;

bool IsSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t';
}

std::u32string TrimEnd(std::u32string line) {
    while (!line.empty() && IsSpace(line.back()))
        line.pop_back();
    return line;
}

} // namespace

// Trailing spaces and tabs do not count, so a line measures the same whether or not they were
// trimmed.
float TextMeasurer::LineWidth(std::u32string_view line, float fontSize) {
    while (!line.empty() && IsSpace(line.back()))
        line.remove_suffix(1);
    float width = 0.0f;
    for (char32_t codePoint : line)
        width += Advance(codePoint, fontSize);
    return width;
}

float TextMeasurer::MeasureWidth(std::string_view text, float fontSize) {
    return MeasureSize(text, fontSize, 0.0f).x;
}

Vector2 TextMeasurer::MeasureSize(std::string_view text, float fontSize, float maxWidth) {
    const auto lines = WrapLines(text, fontSize, maxWidth);
    float width = 0.0f;
    for (const auto& line : lines)
        width = std::max(width, LineWidth(line, fontSize));
    return Vector2(width, LineHeight(fontSize) * static_cast<float>(lines.size()));
}

// With a limit of 5 and every character 1 wide, "ab cdef" overflows at "e": the cut after the
// space yields "ab", and "cd" carries on to become "cdef".
std::vector<std::u32string> TextMeasurer::WrapLines(std::string_view text, float fontSize, float maxWidth) {
    std::vector<std::u32string> lines;
    const std::u32string all = Utf8::Decode(text);
    size_t paragraphStart = 0;
    // The <= gives empty text one empty line, and text ending in "\n" a last empty one.
    while (paragraphStart <= all.size()) {
        size_t paragraphEnd = all.find(U'\n', paragraphStart);
        if (paragraphEnd == std::u32string::npos) paragraphEnd = all.size();
        std::u32string line;
        float width = 0.0f;
        // Where the current line may be cut: the length of the part that stays.
        size_t breakAt = 0;
        for (size_t i = paragraphStart; i < paragraphEnd; ++i) {
            const char32_t codePoint = all[i];
            const float advance = Advance(codePoint, fontSize);
            // A space never forces a break, even past the limit, because it is trimmed if the line
            // ends there.
            if (IsSpace(codePoint)) {
                line.push_back(codePoint);
                width += advance;
                breakAt = line.size();
                continue;
            }
            const bool wide = Utf8::IsWide(codePoint);
            if (wide && !line.empty()) breakAt = line.size();
            // A line that is blank so far is not cut, so a character wider than the limit still
            // gets placed.
            if (maxWidth > 0.0f && width + advance > maxWidth && !TrimEnd(line).empty()) {
                // Without a break point the word itself is split before the current character.
                const size_t keep = breakAt > 0 ? breakAt : line.size();
                lines.push_back(TrimEnd(line.substr(0, keep)));
                line.erase(0, keep);
                width = LineWidth(line, fontSize);
                breakAt = 0;
            }
            line.push_back(codePoint);
            width += advance;
            if (wide) breakAt = line.size();
        }
        lines.push_back(maxWidth > 0.0f ? TrimEnd(std::move(line)) : std::move(line));
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

TextMeasurer& TextMeasurer::Active() {
    static EstimatedTextMeasurer estimate;
    return installed ? *installed : estimate;
}

void TextMeasurer::SetActive(TextMeasurer* measurer) {
    installed = measurer;
}
