#pragma once

#include <string>
#include <string_view>

// The text of `key` in `sheet` for the current language (see LocalizationService).
std::string LocalizedText(std::string_view key, std::string_view sheet);
// The text of `key` in the default sheet, "UI".
std::string LocalizedText(std::string_view key);
