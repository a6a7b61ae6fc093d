#include "core/GeneratorModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/AchievementCtrl.h"
#include "meta/RandomEventCtrl.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/Log.h"

void GeneratorModel::Bind(const GeneratorStaticModel& data) {
    _dataModel = &data;
    MaxQueue = kMaxQueue;
    id = data.id;
    MaxLevel = data.max_level;
    _maxNormalLevel = -1;
}

void GeneratorModel::Init(const GeneratorSaveModel& saveModel, const GeneratorStaticModel& data) {
    Bind(data);
    // Bought employees beyond the shop's places could never work; the cap keeps the roster sane.
    const int bought = saveModel.employeesBought;
    const int mostBought = std::max(0, data.maxEmployees - EmployeesGifted);
    if (bought > mostBought) {
        Log::Warning("GeneratorModel: ", id, " has ", bought, " employees bought, more than the ", mostBought,
                     " it can hold; using ", mostBought);
    }
    EmployeesBought = std::min(bought, mostBought);
    level(saveModel.level);
    researchLevel = saveModel.researchLevel;
    TotalEmployees = EmployeesBought + EmployeesGifted;
    AdoptProductIndex(saveModel.productIndex);
}

void GeneratorModel::Init(const GeneratorModel& model, const GeneratorStaticModel& data) {
    Bind(data);
    id = model.id;
    EmployeesBought = model.EmployeesBought;
    level(model.level());
    researchLevel = model.researchLevel;
    TotalEmployees = EmployeesBought + EmployeesGifted;
    ProductIndex = model.ProductIndex;
}

void GeneratorModel::Init(const GeneratorStaticModel& data) {
    Bind(data);
}

void GeneratorModel::AdoptProductIndex(int savedIndex) {
    const int products = ProductsCount();
    if (savedIndex >= 0 && (savedIndex < products || (products == 0 && savedIndex == 0))) {
        ProductIndex = savedIndex;
        return;
    }
    ProductIndex = FindProductIndexForLevel(level());
    Log::Warning("GeneratorModel: ", id, " has the saved product ", savedIndex, " of ", products,
                 "; using the product of its level, ", ProductIndex);
}

void GeneratorModel::level(int value) {
    _currentLevel = value;
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_achvCtrl) return;
    MarketView* view = MarketSystem::_instance ? MarketSystem::_instance->_view : nullptr;
    game->_achvCtrl->SetProgress(view ? view->GetBuildIndex(id) : 0, value);
}

double GeneratorModel::GetLevelUpPrice(int forLevel) const {
    if (forLevel == 0) return _dataModel->build_cost;
    return _dataModel->build_cost * std::pow(kLevelUpPriceGrowth, forLevel - 1);
}

double GeneratorModel::GetCurrentProductionForLevel(int forLevel) const {
    if (forLevel == 0) return 0.0;
    return _dataModel->start_sell_price * (_dataModel->grow_production * (forLevel - 1) + 1.0);
}

double GeneratorModel::GetCurrentProduction() const {
    double eventFactor = 1.0;
    GamePlaySytem* game = GamePlaySytem::instance;
    // Rotten fruit spoils the fruit shop's goods only.
    if (id == ZoneId::kFruit && game && game->_eventCtrl) {
        eventFactor = game->_eventCtrl->CheckDebuff(RandomEventCtrl::kRottenFruit);
    }
    const double incomeUp = GamePlaySytem::BuffCd.incomeUpCD > 0 ? kIncomeUpFactor : 1.0;
    return GetCurrentProductionForLevel(level()) *
           GetMultiplierForProduct(FindProductIndexForLevel(level())) * eventFactor * incomeUp;
}

double GeneratorModel::BaseValue() const {
    return _dataModel->start_sell_price;
}

int GeneratorModel::FindProductIndexForLevel(int forLevel) const {
    int found = 0;
    const auto& levels = _dataModel->bonusAtLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (forLevel >= levels[i]) found = static_cast<int>(i);
    }
    return found;
}

float GeneratorModel::GetMultiplierForProduct(int productIndex) const {
    const auto& multipliers = _dataModel->bonusParameter;
    // A shop without multipliers in the data sells at its plain value.
    if (multipliers.empty()) return 1.0f;
    const int last = static_cast<int>(multipliers.size()) - 1;
    return multipliers[static_cast<size_t>(std::clamp(productIndex, 0, last))];
}

int GeneratorModel::ProductsCount() const {
    return static_cast<int>(_dataModel->bonusAtLevel.size());
}

int GeneratorModel::LevelForNextProduct() const {
    if (ProductIndex + 1 >= ProductsCount()) return -1;
    return _dataModel->bonusAtLevel[static_cast<size_t>(ProductIndex + 1)];
}

float GeneratorModel::ProgressToNextProduct() const {
    if (ProductIndex + 1 >= ProductsCount()) return 1.0f;
    const auto& levels = _dataModel->bonusAtLevel;
    const int from = levels[static_cast<size_t>(ProductIndex)];
    const int to = levels[static_cast<size_t>(ProductIndex + 1)];
    return static_cast<float>(level() - from) / static_cast<float>(to - from);
}

bool GeneratorModel::IsStellar() const {
    return level() >= _dataModel->bonusStellar;
}

int GeneratorModel::StellarLevel() const {
    if (level() < _dataModel->bonusStellar || ProductsCount() == 0) return 0;
    int stellar = 0;
    for (int productLevel : _dataModel->bonusAtLevel) {
        if (level() >= productLevel && productLevel > _dataModel->bonusStellar) ++stellar;
    }
    return stellar;
}

int GeneratorModel::MaxNormalLevel() const {
    if (_maxNormalLevel != -1) return _maxNormalLevel;
    const auto& levels = _dataModel->bonusAtLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] >= _dataModel->bonusStellar) {
            _maxNormalLevel = static_cast<int>(i);
            return _maxNormalLevel;
        }
    }
    return ProductsCount();
}

double GeneratorModel::TimeToProduce() const {
    return _dataModel->start_speed / (1.0 + static_cast<double>(CurrentResearchLevelBonus()));
}

float GeneratorModel::CurrentResearchLevelBonus() const {
    const auto& bonuses = _dataModel->salaryBonus;
    if (researchLevel < 1 || bonuses.empty()) return 0.0f;
    const int levelIndex = std::clamp(researchLevel, 1, static_cast<int>(bonuses.size())) - 1;
    return bonuses[static_cast<size_t>(levelIndex)];
}

int GeneratorModel::MaxResearchLevel() const {
    return _dataModel->researchMaxLevel();
}

float GeneratorModel::ResearchLevelsProgress() const {
    // A shop with nothing to research is as researched as it gets.
    if (MaxResearchLevel() == 0) return 1.0f;
    return static_cast<float>(researchLevel) / static_cast<float>(MaxResearchLevel());
}

double GeneratorModel::NextLevelResearchCost() const {
    const auto& prices = _dataModel->salaryPrice;
    if (researchLevel >= static_cast<int>(prices.size())) return std::numeric_limits<double>::max();
    return prices[static_cast<size_t>(researchLevel)];
}

float GeneratorModel::ClientsPerMinute() const {
    constexpr float kSecondsPerMinute = 60.0f;
    return (1.0f / static_cast<float>(TimeToProduce())) * static_cast<float>(TotalEmployees) *
           kSecondsPerMinute;
}

int GeneratorModel::MaxEmployees() const {
    return _dataModel->maxEmployees + EmployeesGifted - 1;
}

bool GeneratorModel::CanBuyEmployees() const {
    return EmployeesBought < _dataModel->maxEmployees - 1;
}

double GeneratorModel::GetCostNextEmployee() const {
    const auto& prices = _dataModel->employeePrice;
    if (EmployeesBought >= static_cast<int>(prices.size())) return std::numeric_limits<double>::max();
    return prices[static_cast<size_t>(EmployeesBought)];
}

void GeneratorModel::NewEmployee() {
    TotalEmployees = EmployeesBought + EmployeesGifted;
}

bool GeneratorModel::BuildOrLevelUp(bool /*changeVisuals*/) {
    ProductIndex = FindProductIndexForLevel(level());
    return false;
}

int GeneratorModel::DisplayProductIndex() const {
    return std::clamp(ProductIndex, 0, MaxNormalLevel());
}

std::string GeneratorModel::NameKey() const {
    return ZoneId::ToUpper(id);
}

std::string GeneratorModel::DescriptionKey() const {
    return ZoneId::ToUpper(id) + "_DESCRIPTION";
}

std::string GeneratorModel::MissingPreviousShopKey() const {
    return ZoneId::ToUpper(id) + "_MISSING_PREVIOUS_SHOP";
}

std::string GeneratorModel::IconName() const {
    return "icon_shop_" + ZoneId::ToLower(id);
}

std::string GeneratorModel::ProductNameKey() const {
    return ZoneId::ToUpper(id) + "_NAME_" + std::to_string(DisplayProductIndex());
}

std::string GeneratorModel::ProductDescriptionKey() const {
    return ZoneId::ToUpper(id) + "_DESCRIPTION_" + std::to_string(DisplayProductIndex());
}

std::string GeneratorModel::ProductIconName() const {
    return ZoneId::ToLower(id) + "_" + std::to_string(DisplayProductIndex());
}

std::string GeneratorModel::ResearchNameKey() const {
    return ZoneId::ToUpper(id) + "_RESEARCH";
}

std::string GeneratorModel::ResearchDescriptionKey() const {
    return ResearchNameKey() + "_DESCRIPTION";
}

std::string GeneratorModel::ResearchIconName() const {
    return ZoneId::ToLower(ResearchNameKey());
}

std::string GeneratorModel::ResearchBonusIconName() const {
    return ZoneId::ToLower(ResearchNameKey()) + "_bonus";
}

std::string GeneratorModel::ResearchMissingBuildingKey() const {
    return ResearchNameKey() + "_MISSING_BUILDING";
}
