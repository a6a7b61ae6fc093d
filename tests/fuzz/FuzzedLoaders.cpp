#include "FuzzedLoaders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/TranslationTable.h"
#include "core/DataJsonSystem.h"
#include "core/GeneratorModel.h"
#include "meta/AchievementList.h"
#include "meta/EventList.h"
#include "meta/MissionList.h"
#include "persistence/GeneratorSaveModel.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/JsonSystem.h"
#include "platform/PrefabLibrary.h"

namespace {

// A broken promise is a finding: say which, and stop where the fuzzer or the test sees it.
void Require(bool kept, const char* promise) {
    if (kept) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

// A record reads, then writes and reads back to the same text; gives what was read and what was read back, or
// nothing when the input is refused.
template <class Record>
std::optional<std::pair<Record, Record>> RoundTrip(std::string_view input) {
    const JsonSystem json;
    auto record = json.DeserializeObject<Record>(input);
    if (!record) return std::nullopt;
    const std::string written = json.SerializeObject(*record);
    auto reread = json.DeserializeObject<Record>(written);
    Require(reread.has_value(), "a record that was read reads back after it is written");
    Require(json.SerializeObject(*reread) == written, "a record is written byte for byte the same again");
    return std::make_pair(std::move(*record), std::move(*reread));
}

bool Usable(double number) {
    return !std::isnan(number);
}

} // namespace

namespace FuzzedLoaders {

void SaveFile(std::string_view input) {
    if (const auto read = RoundTrip<SaveModel>(input))
        Require(read->first == read->second, "a save reads back equal to what was written");
}

void GameData(std::string_view input) {
    DataJsonSystem data;
    if (!data.LoadFileText(input) || !data.N.is_object()) return;
    std::vector<std::string> zones;
    for (const auto& [zone, record] : data.N.items())
        zones.push_back(zone);
    GeneratorStaticModelDictionary models;
    data.FillModels(zones, models);
    // The economy runs on every accepted record: no price or value may come out as not a number.
    for (const auto& [zone, record] : models) {
        for (const int level : {1, 2, record.max_level}) {
            GeneratorSaveModel saved = GeneratorSaveModel::NewZone(zone);
            saved.level = level;
            GeneratorModel shop;
            shop.Init(saved, record);
            Require(Usable(shop.GetLevelUpPrice(level)), "an accepted zone has a level-up price");
            Require(Usable(shop.GetCurrentProductionForLevel(level)), "an accepted zone has a value");
            Require(Usable(shop.GetTimeToProduce()), "an accepted zone has a service time");
            Require(Usable(shop.GetCostNextEmployee()), "an accepted zone has an employee price");
        }
    }
}

void MissionTable(std::string_view input) {
    RoundTrip<MissionList>(input);
}

void AchievementTable(std::string_view input) {
    RoundTrip<AchievementList>(input);
}

void EventTable(std::string_view input) {
    RoundTrip<EventList>(input);
}

void TranslationFile(std::string_view input) {
    std::string error;
    const auto table = TranslationTable::Parse(input, "fuzzed", error);
    if (!table) {
        Require(!error.empty(), "a refused translation file says why");
        return;
    }
    for (const std::string& sheet : table->SheetNames()) {
        Require(table->HasSheet(sheet), "a sheet the table lists is there");
        for (const std::string& key : table->Keys(sheet))
            Require(table->Find(sheet, key) != nullptr, "a key the table lists has its text");
    }
}

void Template(std::string_view input) {
    const auto node = JsonSystem::Parse(input);
    if (!node) return;
    EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "aisles-fuzzed-template";
    options.simulatedClock = true;
    Engine engine(options);
    if (GameObject* built = engine.prefabs().InstantiateNode(*node)) engine.scene().Destroy(built);
    // A few frames: components woken from the template start and update, then go.
    for (int frame = 0; frame < 3; ++frame)
        engine.Frame(1.0f / 60.0f);
}

} // namespace FuzzedLoaders
