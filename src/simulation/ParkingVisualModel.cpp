#include "simulation/ParkingVisualModel.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/Log.h"

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void ParkingVisualModel::Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data) {
    _dataModel = &data;
    level = save.level;
    researchLevel = save.researchLevel;
    if (researchLevel < 0) {
        Log::Warning("ParkingVisualModel: the saved research level ", researchLevel, " is negative; using 0");
        researchLevel = 0;
    }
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
    if (level < 0 || !canUpgrade()) return std::numeric_limits<double>::max();
    return _dataModel->employeePrice[static_cast<size_t>(level)];
}

std::string ParkingVisualModel::ResearchNameKey() const {
    return Upper(id) + "_RESEARCH";
}

std::string ParkingVisualModel::ResearchDescriptionKey() const {
    return Upper(id) + "_RESEARCH_DESCRIPTION";
}

std::string ParkingVisualModel::ResearchMissingBuildingKey() const {
    return ResearchNameKey() + "_MISSING_BUILDING";
}

std::string ParkingVisualModel::ResearchIconName() const {
    return Lower(ResearchNameKey());
}

std::string ParkingVisualModel::ResearchBonusIconName() const {
    return Lower(ResearchNameKey()) + "_bonus";
}
