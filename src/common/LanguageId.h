#pragma once

#include <array>
#include <string_view>

// The languages the game can speak, by their language and regional codes. NONE (0) is no
// language at all: a desktop that names none, or a code the game does not know.
enum class LanguageId { NONE = 0, EN, ZH, ZH_TW, RU, FR, DE, ES };

// Every language the game ships, in the order the settings list shows them.
inline constexpr std::array<LanguageId, 7> kLanguageIds{LanguageId::EN, LanguageId::ZH, LanguageId::ZH_TW,
                                                        LanguageId::RU, LanguageId::FR, LanguageId::DE,
                                                        LanguageId::ES};

// The code text of a language ("en", "zh", "zh-TW"; "" for NONE): the name of its
// translation file, the text the preference store keeps and the culture formatters read.
std::string_view LanguageCode(LanguageId language);
// The language of a code text as LanguageCode writes it; NONE for any other text.
LanguageId LanguageFromCode(std::string_view code);
