#include "ui/SaveFolderText.h"

#include "platform/Utf8.h"

namespace {

constexpr char32_t kEllipsis = U'…';

} // namespace

std::string SaveFolderText::Shorten(const std::filesystem::path& folder, std::string_view home,
                                    std::size_t maxCharacters) {
    std::string text = folder.lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    std::string homeText =
        home.empty() ? std::string() : std::filesystem::path(home).lexically_normal().string();
    if (homeText.size() > 1 && homeText.back() == '/') homeText.pop_back();
    // Only a whole leading folder is the home: "/home/ann" is not the start of "/home/anna".
    if (!homeText.empty() && homeText != "/" && text.compare(0, homeText.size(), homeText) == 0 &&
        (text.size() == homeText.size() || text[homeText.size()] == '/')) {
        // The home's last character becomes the "~" (a replace of the whole home trips GCC 12's
        // overlap warning at -O3).
        text.erase(0, homeText.size() - 1);
        text[0] = '~';
    }
    const std::u32string points = Utf8::Decode(text);
    if (points.size() <= maxCharacters) return text;
    // The first folder ("~", or the root), an ellipsis, and as many whole folders of the end as fit.
    const std::u32string::size_type firstSlash = points.find(U'/');
    const std::u32string head = points.substr(0, firstSlash) + U'/' + kEllipsis;
    std::u32string tail;
    std::u32string::size_type end = points.size();
    while (end > firstSlash) {
        const std::u32string::size_type slash = points.rfind(U'/', end - 1);
        const std::u32string candidate = points.substr(slash, end - slash) + tail;
        if (head.size() + candidate.size() > maxCharacters) break;
        tail = candidate;
        end = slash;
    }
    if (tail.empty()) {
        // Not even the folder's own name fits: its end, after the ellipsis.
        const std::size_t room = maxCharacters > 0 ? maxCharacters - 1 : 0;
        return Utf8::Encode(kEllipsis + points.substr(points.size() - room));
    }
    return Utf8::Encode(head + tail);
}
