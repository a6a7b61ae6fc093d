#include "simulation/ParkingVisualModel.h"

#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "core/ZoneId.h"
#include "persistence/GeneratorSaveModel.h"

void ParkingVisualModel::Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data) {
    _dataModel = &data;
    level = save.level;
    researchLevel = save.researchLevel;
    id = data.id;
}

float ParkingVisualModel::_timeToProduce() const {
    const float carNumBonus = GamePlaySytem::instance ? GamePlaySytem::instance->_increaseCarNum : 0.0f;
    return static_cast<float>(_dataModel->start_speed) /
           ((CurrentResearchLevelBonus() + 1.0f) * (carNumBonus + 1.0f));
}

float ParkingVisualModel::CurrentResearchLevelBonus() const {
    // Every research level adds the same step to the car rate.
    if (researchLevel <= 0 || _dataModel->salaryBonus.empty()) return 0.0f;
    return _dataModel->salaryBonus[0] * static_cast<float>(researchLevel);
}

int ParkingVisualModel::MaxResearchLevel() const {
    return static_cast<int>(_dataModel->salaryPrice.size());
}

double ParkingVisualModel::NextLevelResearchCost() const {
    const auto& prices = _dataModel->salaryPrice;
    if (researchLevel >= static_cast<int>(prices.size())) return std::numeric_limits<double>::max();
    return prices[static_cast<size_t>(researchLevel)];
}

float ParkingVisualModel::ResearchLevelsProgress() const {
    // A lot with nothing to research is as researched as it gets.
    if (MaxResearchLevel() == 0) return 1.0f;
    return static_cast<float>(researchLevel) / static_cast<float>(MaxResearchLevel());
}

bool ParkingVisualModel::canUpgrade() const {
    return level < static_cast<int>(_dataModel->employeePrice.size());
}

double ParkingVisualModel::GetCostForUpgrade() const {
    if (!canUpgrade()) return std::numeric_limits<double>::max();
    return _dataModel->employeePrice[static_cast<size_t>(level)];
}

std::string ParkingVisualModel::ResearchNameKey() const {
    return ZoneId::ToUpper(id) + "_RESEARCH";
}

std::string ParkingVisualModel::ResearchDescriptionKey() const {
    return ZoneId::ToUpper(id) + "_RESEARCH_DESCRIPTION";
}

std::string ParkingVisualModel::ResearchMissingBuildingKey() const {
    return ResearchNameKey() + "_MISSING_BUILDING";
}

std::string ParkingVisualModel::ResearchIconName() const {
    return ZoneId::ToLower(ResearchNameKey());
}

std::string ParkingVisualModel::ResearchBonusIconName() const {
    return ZoneId::ToLower(ResearchNameKey()) + "_bonus";
}
