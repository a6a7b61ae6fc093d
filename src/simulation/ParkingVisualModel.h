#pragma once

#include <string>

#include "platform/Component.h"

struct GeneratorSaveModel;
struct GeneratorStaticModel;

// The parking lot's own small economy: the price of each upgrade to a bigger lot, the research that brings
// cars faster, and the seconds between two new cars. Exactly one lot exists at a time; an upgrade replaces it
// by the next level's lot, so nobody keeps a reference to it: everyone asks the market view for the current
// one.
class ParkingVisualModel : public Component {
public:
    // The lot's icon in the parking menus.
    static constexpr const char* kIconName = "icon_parking";

    // Binds the lot to its saved state and its static record.
    void Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data);

    // Seconds between two new cars.
    float _timeToProduce() const;
    float CurrentResearchLevelBonus() const;
    int MaxResearchLevel() const;
    bool CanLevelUpResearch() const { return researchLevel < MaxResearchLevel(); }
    // The price of the next research level; the largest double once every level is bought.
    double NextLevelResearchCost() const;
    float ResearchLevelsProgress() const;
    bool canUpgrade() const;
    // The price of the next bigger lot; the largest double when there is none.
    double GetCostForUpgrade() const;
    int GetParkingVisualLevel() const { return level; }

    std::string ResearchNameKey() const;
    std::string ResearchDescriptionKey() const;
    std::string ResearchMissingBuildingKey() const;
    std::string ResearchIconName() const;
    std::string ResearchBonusIconName() const;
    std::string IconName() const { return kIconName; }

    std::string id;
    int level = 0;
    int researchLevel = 0;
    const GeneratorStaticModel* _dataModel = nullptr;
};
