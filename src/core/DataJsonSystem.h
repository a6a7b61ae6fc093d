#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GeneratorStaticModel.h"
#include "platform/JsonSystem.h"

// Loads the game's balance, the text asset "GameData", into one static record per zone.
//
// The game cannot run on a partial balance, so every failure is reported: a file that is
// missing, not JSON or not an object leaves the dictionary empty; a zone that is missing,
// damaged (wrong types) or unusable (values the formulas cannot work with) is logged with
// its reason and left out. Either way LoadData returns false and start-up has to stop before
// the save is touched.
class DataJsonSystem {
public:
    // The resource the balance is read from.
    static constexpr std::string_view ResourceName = "data/GameData";

    // The root node of the last text loaded; null until a load succeeds.
    Json N;

    // Reads and parses the resource into N. False, logged, when it is missing or not a JSON object.
    bool LoadFile();
    // Parses the given text into N, as LoadFile does with the resource's text.
    bool LoadFileText(std::string_view text);
    // LoadFile, then FillModels.
    bool LoadData(const std::vector<std::string>& modelIDList, GeneratorStaticModelDictionary& models);
    // Replaces the contents of `models` with the record of every id of `modelIDList` found in
    // N, in list order. True when every id has a usable record.
    bool FillModels(const std::vector<std::string>& modelIDList,
                    GeneratorStaticModelDictionary& models) const;

private:
    bool ReadZone(const std::string& zone, GeneratorStaticModelDictionary& models) const;
};
