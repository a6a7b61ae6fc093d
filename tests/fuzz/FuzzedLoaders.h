#pragma once

#include <string_view>

// Every loader of outside data, fed with one input as the fuzzers and the corpus replay feed
// them. An input the loader refuses is fine; a crash, a sanitizer report or a broken promise
// (a record that does not read back as it was written) aborts with the reason. The loaders
// log what they refuse; callers that feed thousands of inputs turn the log down first.
namespace FuzzedLoaders {

// The save file: what reads must write, read back equal and write again byte for byte.
void SaveFile(std::string_view input);
// The balance data, with every zone it names; a zone it accepts must give usable numbers.
void GameData(std::string_view input);
// The meta-game tables: what reads must write and read back to the same text.
void MissionTable(std::string_view input);
void AchievementTable(std::string_view input);
void EventTable(std::string_view input);
// A translation file: what reads must answer every sheet and key it lists.
void TranslationFile(std::string_view input);
// A world or interface template, built with the engine's components.
void Template(std::string_view input);

} // namespace FuzzedLoaders
