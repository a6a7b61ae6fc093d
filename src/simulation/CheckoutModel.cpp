#include "simulation/CheckoutModel.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "persistence/GeneratorSaveModel.h"

void CheckoutModel::Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data) {
    Init(data);
    level = save.level;
    ProductIndex = save.productIndex;
}

void CheckoutModel::Init(const GeneratorStaticModel& data) {
    _dataModel = &data;
    level = 0;
    id = data.id;
    MaxLevel = data.max_level;
    MaxQueue = kMaxQueue;
    _phase = ePhase::WAITING;
}

double CheckoutModel::GetCurrentProductionForLevel(int forLevel) const {
    if (forLevel == 0) return 0.0;
    return _dataModel->start_sell_price * (_dataModel->grow_production * (forLevel - 1) + 1.0);
}

int CheckoutModel::FindProductIndexForLevel(int forLevel) const {
    int found = 0;
    const auto& levels = _dataModel->bonusAtLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (forLevel >= levels[i]) found = static_cast<int>(i);
    }
    return found;
}

float CheckoutModel::GetMultiplierForProduct(int index) const {
    const auto& multipliers = _dataModel->bonusParameter;
    // A counter without tiers in the data serves at its plain rate.
    if (multipliers.empty()) return 1.0f;
    const int last = static_cast<int>(multipliers.size()) - 1;
    return multipliers[static_cast<size_t>(std::clamp(index, 0, last))];
}

double CheckoutModel::GetCurrentProduction() const {
    return GetCurrentProductionForLevel(level) * GetMultiplierForProduct(FindProductIndexForLevel(level));
}

float CheckoutModel::_processingDuration() const {
    constexpr float kSecondsPerMinute = 60.0f;
    const float speedBonus = GamePlaySytem::instance ? GamePlaySytem::instance->_multiSpeedCheckout : 0.0f;
    return kSecondsPerMinute / ((1.0f + speedBonus) * static_cast<float>(GetCurrentProduction()));
}

double CheckoutModel::GetLevelUpPrice(int forLevel) const {
    if (forLevel == 0) return _dataModel->build_cost;
    return _dataModel->build_cost * std::pow(1.0 + _dataModel->grow_cost, forLevel - 1);
}
