/*
 * Computes one shop's prices, income and service speed from its static data, and moves customers
 * through its lines. An Init overload binds the data and loads the numbers; Start then finds the
 * named places under the scene object and gives each working employee a queue. Callers pick a line
 * with GetQueueIndexAvailable and join it with AddPeopleToQueue; ReleasePeopleInQueue sends the
 * served head onward and moves up those waiting behind. Queues, employees and customer points are
 * matched by index. When another object takes over the shop, the Refresh methods carry lines and
 * employee state across, and they need the lists that Start builds.
 */
#include "core/GeneratorModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "core/ZoneId.h"
#include "meta/AchievementCtrl.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"
#include "simulation/EmployeeController.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"

namespace {

// The bar's colour while the player holds a finger on the shop.
constexpr Color kHoldUpColor{1.0f, 1.0f, 0.0f, 1.0f};
// Fully transparent: the bar keeps its own colour.
constexpr Color kOwnColor{0.0f, 0.0f, 0.0f, 0.0f};
constexpr const char* kManagerName = "manager_pos";
constexpr const char* kBoostName = "FX_BoosterCashier";
constexpr const char* kEmployeeWord = "employee";
constexpr const char* kCustomerWord = "Customer";
// The tutorial's first tap lands on this object.
constexpr const char* kFirstFruitStage = "fruit_lvl_1(Clone)";

// The place number n of "employee_n" or "Customer_n": the second part of the name split at "_", when it is
// a number from 1 to the count of places; 0 otherwise.
int PlaceNumber(const std::string& name, const std::string& word) {
    if (name.find(word) == std::string::npos) return 0;
    // The split is made at the first "_" of the whole name: "employee_3_old" gives "3", while
    // "left_employee_3" gives "employee" and is refused below.
    const size_t first = name.find('_');
    if (first == std::string::npos) return 0;
    const size_t second = name.find('_', first + 1);
    const std::string part =
        name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // Exactly one digit passes: with five places "5" is accepted, while "0", "6" and "12" give 0.
    // FindPlaces subtracts 1 and indexes lists of kPlaces entries without a check, so a wider
    // range here would write past their end.
    if (part.empty() || part.size() > 1 || part[0] < '1' || part[0] > '0' + GeneratorModel::kPlaces) return 0;
    return part[0] - '0';
}

// Adds nodes depth first, each parent before its children, and leaves out the root itself.
// FindPlaces depends on this order when it takes the first label as the title.
void CollectDescendants(Transform& root, std::vector<Transform*>& found) {
    for (Transform* child : root.children()) {
        found.push_back(child);
        CollectDescendants(*child, found);
    }
}

// Gives null for a null customer, so callers need one test for both a missing customer and a
// missing view.
PeopleView* ViewOf(PeopleController* people) {
    return people ? people->peopleView : nullptr;
}

} // namespace

void GeneratorModel::Bind(const GeneratorStaticModel& data) {
    // Only the address is kept, so the data must outlive the shop. The price and product methods
    // use this pointer unchecked, which is why an Init has to run before any of them.
    _dataModel = &data;
    MaxQueue = kMaxQueue;
    id = data.id;
    MaxLevel = data.max_level;
    // The cached index belongs to whatever data was bound before; -1 makes MaxNormalLevel search
    // again.
    _maxNormalLevel = -1;
}

void GeneratorModel::Init(const GeneratorSaveModel& saveModel, const GeneratorStaticModel& data) {
    Bind(data);
    // Bought employees beyond the shop's places could never work; the cap keeps the roster sane.
    const int bought = saveModel.employeesBought;
    // Gifted employees take up places too. With 5 places and 1 gifted, 4 can be bought, so a saved
    // 6 is cut to 4. The lower bound keeps the cap from going negative when the data has fewer
    // places than gifts.
    const int mostBought = std::max(0, data.maxEmployees - EmployeesGifted);
    if (bought > mostBought) {
        Log::Warning("GeneratorModel: ", id, " has ", bought, " employees bought, more than the ", mostBought,
                     " it can hold; using ", mostBought);
    }
    EmployeesBought = std::min(bought, mostBought);
    // The level has to be set before AdoptProductIndex, which falls back to the product of the
    // current level. It also has to follow Bind, because reporting the level uses the id.
    level(saveModel.level);
    researchLevel = saveModel.researchLevel;
    TotalEmployees = EmployeesBought + EmployeesGifted;
    AdoptProductIndex(saveModel.productIndex);
}

// Only numbers are copied. Waiting customers and the employees' service are carried over
// separately by RefreshPeopleInQueue and RefreshEmployees. The product index is taken as it is,
// without the range check a saved one gets.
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
    // On a fresh model the level stays 0, so GetLevelUpPrice quotes the build cost and production
    // is 0.
    Bind(data);
}

void GeneratorModel::AdoptProductIndex(int savedIndex) {
    const int products = ProductsCount();
    // With three products, 0 to 2 are accepted, and -1 or 3 fall through to the product of the
    // level. When the data lists no products, 0 is still valid, so such a shop loads without a
    // warning.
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
    AchievementCtrl* achievements = AchievementCtrl::Current();
    // The level is already stored here, so a missing achievement controller costs only the report.
    if (!achievements) return;
    MarketView* view = MarketView::Current();
    achievements->SetProgress(view ? view->GetBuildIndex(id) : 0, value);
}

double GeneratorModel::GetLevelUpPrice(int forLevel) const {
    if (forLevel == 0) return _dataModel->build_cost;
    // Growth starts after level 1: levels 0 and 1 both cost build_cost, and level 3 costs
    // build_cost * 1.05^2, or 1.1025 times as much.
    return _dataModel->build_cost * std::pow(kLevelUpPriceGrowth, forLevel - 1);
}

double GeneratorModel::GetCurrentProductionForLevel(int forLevel) const {
    if (forLevel == 0) return 0.0;
    // The growth is linear, not compound: a start price of 10 with growth 0.5 gives 10, 15 and 20
    // at levels 1, 2 and 3.
    return _dataModel->start_sell_price * (_dataModel->grow_production * (forLevel - 1) + 1.0);
}

double GeneratorModel::GetCurrentProduction() const {
    double eventFactor = 1.0;
    // Rotten fruit spoils the fruit shop's goods only.
    if (id == ZoneId::kFruit) eventFactor = RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kRottenFruit);
    const double incomeUp = GamePlaySytem::BuffCd.incomeUpCD > 0 ? kIncomeUpFactor : 1.0;
    // The product is looked up from the level rather than read from ProductIndex, so income
    // follows a new level even before BuildOrLevelUp updates that field. All factors multiply: a
    // base of 20 with multiplier 2 and the income-up factor of 10 gives 400.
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
        // There is no early exit, so the last threshold reached wins and the list is expected in
        // ascending order. With {1, 10, 25}, level 12 gives index 1. A level below the first
        // threshold gives 0, the same as the first product.
        if (forLevel >= levels[i]) found = static_cast<int>(i);
    }
    return found;
}

float GeneratorModel::GetMultiplierForProduct(int productIndex) const {
    const auto& multipliers = _dataModel->bonusParameter;
    // A shop without multipliers in the data sells at its plain value.
    if (multipliers.empty()) return 1.0f;
    const int last = static_cast<int>(multipliers.size()) - 1;
    // An index past the list uses the last multiplier, so the data may list fewer multipliers than
    // products.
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
    // Measured between the thresholds of the current and the next product: from 1 to 10, level 4
    // gives 3 / 9, about 0.33. It relies on ProductIndex matching the level; a stale index would
    // push the result past 1.
    return static_cast<float>(level() - from) / static_cast<float>(to - from);
}

bool GeneratorModel::IsStellar() const {
    return level() >= _dataModel->bonusStellar;
}

int GeneratorModel::StellarLevel() const {
    if (level() < _dataModel->bonusStellar || ProductsCount() == 0) return 0;
    int stellar = 0;
    for (int productLevel : _dataModel->bonusAtLevel) {
        // The threshold must lie strictly above bonusStellar, so reaching the stellar level itself
        // still counts 0. With bonusStellar 50 and thresholds {1, 25, 50, 75, 100}, level 80 gives
        // 1.
        if (level() >= productLevel && productLevel > _dataModel->bonusStellar) ++stellar;
    }
    return stellar;
}

int GeneratorModel::MaxNormalLevel() const {
    if (_maxNormalLevel != -1) return _maxNormalLevel;
    const auto& levels = _dataModel->bonusAtLevel;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The first threshold at or above bonusStellar ends the search: {1, 25, 50, 75} with
        // bonusStellar 50 gives 2. The result is kept until Bind runs again.
        if (levels[i] >= _dataModel->bonusStellar) {
            _maxNormalLevel = static_cast<int>(i);
            return _maxNormalLevel;
        }
    }
    return ProductsCount();
}

double GeneratorModel::TimeToProduce() const {
    // The bonus raises speed rather than cutting time directly: 4 seconds with a bonus of 0.25
    // becomes 4 / 1.25 = 3.2 seconds.
    return _dataModel->start_speed / (1.0 + static_cast<double>(CurrentResearchLevelBonus()));
}

float GeneratorModel::CurrentResearchLevelBonus() const {
    const auto& bonuses = _dataModel->salaryBonus;
    if (researchLevel < 1 || bonuses.empty()) return 0.0f;
    // Research level 1 uses entry 0, and levels past the end of the list keep the last bonus.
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
    // Entry n is the price of going from level n to n + 1, so entry 0 pays for level 1, whose
    // bonus is also entry 0 of salaryBonus.
    return prices[static_cast<size_t>(researchLevel)];
}

float GeneratorModel::ClientsPerMinute() const {
    constexpr float kSecondsPerMinute = 60.0f;
    // Customers per second of one employee, times employees, times 60: at 3 seconds each, 2
    // employees serve 40 a minute.
    return (1.0f / static_cast<float>(TimeToProduce())) * static_cast<float>(TotalEmployees) *
           kSecondsPerMinute;
}

int GeneratorModel::MaxEmployees() const {
    return _dataModel->maxEmployees + EmployeesGifted - 1;
}

bool GeneratorModel::CanBuyEmployees() const {
    // One place is left for the gifted employee: with maxEmployees 5, the fourth purchase is the
    // last.
    return EmployeesBought < _dataModel->maxEmployees - 1;
}

double GeneratorModel::GetCostNextEmployee() const {
    const auto& prices = _dataModel->employeePrice;
    if (EmployeesBought >= static_cast<int>(prices.size())) return std::numeric_limits<double>::max();
    return prices[static_cast<size_t>(EmployeesBought)];
}

bool GeneratorModel::BuildOrLevelUp(bool /*changeVisuals*/) {
    // Names and icons follow ProductIndex, so this has to run after the level has changed. The
    // return value is false in every case and the argument is ignored.
    ProductIndex = FindProductIndexForLevel(level());
    return false;
}

int GeneratorModel::DisplayProductIndex() const {
    // Products past the first stellar one share its name and icon: with that product at index 2,
    // index 4 also shows as 2.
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

void GeneratorModel::Deserialize(FieldReader& fields) {
    fields.Read("offetQueuePos", offetQueuePos);
}

void GeneratorModel::Start() {
    efficiencyDownColor = Color(1.0f, 0.27f, 0.0f, 1.0f);
    // The places must be known before InitEmployees, which reads the list filled here and would
    // otherwise find no place to put an employee.
    FindPlaces();
    InitEmployees();
    if (manager) manager->SetActive(false);
    TutorialController* tutorial = TutorialController::_instance;
    if (gameObject()->name == kFirstFruitStage && tutorial && !tutorial->isGuideOver()) {
        // The fruit shop may have moved to its next object by the time the step comes.
        tutorial->SetCallback(GuideStep::ClickFruitModel, [zone = id] {
            const MarketView* view = MarketView::Current();
            GeneratorModel* shop = view ? view->FindModel(zone) : nullptr;
            const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
            if (shop && menus.ShowSellingPointMenu) menus.ShowSellingPointMenu(*shop);
        });
    }
}

void GeneratorModel::FindPlaces() {
    std::vector<Transform*> descendants;
    CollectDescendants(*transform(), descendants);
    for (Transform* node : descendants) {
        GameObject* object = node->gameObject();
        const std::string& name = object->name;
        if (name == kManagerName) {
            manager = object;
        } else if (name == kBoostName) {
            boostParticle = object->GetComponent<ParticleEmitter>();
        } else if (const int employee = PlaceNumber(name, kEmployeeWord)) {
            // PlaceNumber returns 0 for names it refuses, so these branches are skipped and such a
            // node can still supply the title. If two nodes share a number, the later one in the
            // walk replaces the earlier.
            employees[static_cast<size_t>(employee - 1)] = object;
        } else if (const int customer = PlaceNumber(name, kCustomerWord)) {
            pointCustomer[static_cast<size_t>(customer - 1)] = node;
        } else if (!_shopTitle) {
            // Only nodes that matched no name are asked, and the search stops at the first one
            // with a label.
            _shopTitle = object->GetComponent<TextLabel>();
        }
    }
}

void GeneratorModel::InitEmployees() {
    for (int k = 0; k < kPlaces; ++k) {
        GameObject* place = employees[static_cast<size_t>(k)];
        // The first TotalEmployees places are put to work and the rest are hidden. SetUpEmployee
        // appends to the queue and employee lists, so a second call on the same object would add
        // every employee again.
        if (k < TotalEmployees) {
            SetUpEmployee(k);
        } else if (place) {
            place->SetActive(false);
        }
    }
}

void GeneratorModel::SetUpEmployee(int k) {
    GameObject* place = employees[static_cast<size_t>(k)];
    if (!place) {
        Log::Warning("GeneratorModel: ", id, " has no employee place ", k + 1);
        return;
    }
    place->SetActive(true);
    auto* employee = place->GetComponent<EmployeeController>();
    if (!employee) employee = place->AddComponent<EmployeeController>();
    // The queue is added first so that its index, size - 1, can be handed to the employee that
    // serves it.
    _queueList.emplace_back();
    employee->Init(static_cast<int>(_queueList.size()) - 1);
    employee->timeToProducting = GetTimeToProduce();
    _employeeList.push_back(employee);
}

void GeneratorModel::NewEmployee() {
    TotalEmployees = EmployeesBought + EmployeesGifted;
    // A shop still being set up puts all its employees to work on its first frame.
    if (!gameObject() || _employeeList.empty()) return;
    const int k = TotalEmployees - 1;
    // A place below the list size already has its employee, so a repeated call adds nobody. A
    // number past the last place raises TotalEmployees but has no place to work at.
    if (k < static_cast<int>(_employeeList.size()) || k >= kPlaces) return;
    SetUpEmployee(k);
}

int GeneratorModel::GetQueueIndexAvailable() const {
    int best = -1;
    size_t fewest = 0;
    for (size_t q = 0; q < _queueList.size(); ++q) {
        const size_t count = _queueList[q].peopleInQueue.size();
        // Full lines are passed over before comparing, so the result is a line with room or -1.
        if (count >= static_cast<size_t>(MaxQueue)) continue;
        // The strict comparison keeps the lowest index on a tie: lengths 3, 1, 1 give queue 1.
        if (best < 0 || count < fewest) {
            best = static_cast<int>(q);
            fewest = count;
        }
    }
    return best;
}

Vector3 GeneratorModel::GetCustomerPos() const {
    const int q = GetQueueIndexAvailable();
    const auto point = [this](int index) {
        const Transform* node = pointCustomer[static_cast<size_t>(index)];
        return node ? node->position() : transform()->position();
    };
    // With every line full, or no queue yet, the answer is the head of the first line, not a free
    // place. A caller who must know the difference should ask GetQueueIndexAvailable.
    if (q < 0) return point(0);
    const auto waiting = static_cast<float>(_queueList[static_cast<size_t>(q)].peopleInQueue.size());
    // The line grows by one offset per customer: with 3 waiting and an offset of 0.5 along z, the
    // free place is 1.5 behind the head.
    return point(q) + offetQueuePos * waiting;
}

void GeneratorModel::AddPeopleToQueue(PeopleController* people, int queueIndex) {
    if (queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return;
    auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    if (line.size() > static_cast<size_t>(MaxQueue)) return;
    line.push_back(people);
    GamePlaySytem* game = GamePlaySytem::instance;
    // Counted after the newcomer has joined and over all lines of the shop, so 4, 3 and 3
    // customers already reach the limit of 10.
    if (CustomersInQueues() >= kCrowdHint && game && game->CheckInMainView() &&
        TutorialController::_instance) {
        TutorialController::_instance->ShowHoldUpGuide(transform()->position());
    }
}

void GeneratorModel::RemovePeopleFromQueue(PeopleController* people, int queueIndex) {
    if (queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return;
    auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    const auto found = std::find(line.begin(), line.end(), people);
    if (found == line.end()) return;
    // Taken before the erase, which invalidates `found`. Afterwards the same index points at the
    // customer who stood right behind.
    const auto behind = static_cast<size_t>(found - line.begin());
    line.erase(found);
    // Nobody else will tell a waiting customer that the place ahead of it came free.
    const std::vector<PeopleController*> waiting(line.begin() + static_cast<std::ptrdiff_t>(behind),
                                                 line.end());
    // The loop runs over a copy, so it stays valid even if a call changes the line. Customers
    // ahead of the gap are not in it, since their places did not move.
    for (PeopleController* other : waiting) {
        if (other->status != PeopleController::eStatus::WAITING_IN_QUEUE_SHOP) continue;
        if (PeopleView* walker = ViewOf(other)) walker->WaitInShopQueue();
    }
}

int GeneratorModel::CustomersInQueues() const {
    size_t count = 0;
    for (const PeopleQueue& queue : _queueList)
        count += queue.peopleInQueue.size();
    return static_cast<int>(count);
}

PeopleController* GeneratorModel::GetFirstCustomer(int queueIndex) const {
    if (queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return nullptr;
    const auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    return line.empty() ? nullptr : line.front();
}

EmployeeController* GeneratorModel::GetEmployeeByQueueIndex(int queue) const {
    if (queue < 0 || queue >= static_cast<int>(_employeeList.size())) return nullptr;
    return _employeeList[static_cast<size_t>(queue)];
}

void GeneratorModel::SetPeoplePos(PeopleController* people, int queueIndex) const {
    if (!people || queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return;
    const auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    const auto found = std::find(line.begin(), line.end(), people);
    if (found == line.end()) return;
    const Transform* point = pointCustomer[static_cast<size_t>(queueIndex)];
    const Vector3 head = point ? point->position() : transform()->position();
    // The place is the customer's index in the line, with the head at 0. The position is set at
    // once, without walking.
    people->transform()->SetPosition(head + offetQueuePos * static_cast<float>(found - line.begin()));
}

int GeneratorModel::GetOrderInQueue(const Vector3& pos, int queueIndex) const {
    // Clamped rather than refused, so an index outside the range measures against the first or
    // last customer point.
    const Transform* point = pointCustomer[static_cast<size_t>(std::clamp(queueIndex, 0, kPlaces - 1))];
    const Vector3 head = point ? point->position() : transform()->position();
    // Halves go to the even neighbour, as the line places were rounded when they were handed out.
    return static_cast<int>(std::nearbyint((pos - head).z / offetQueuePos.z));
}

int GeneratorModel::OffsetPositionForCustomer(PeopleController* people, int queueIndex) const {
    if (!people || queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return 0;
    const auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    const auto found = std::find(line.begin(), line.end(), people);
    if (found == line.end()) return 0;
    const int order = GetOrderInQueue(people->transform()->position(), queueIndex);
    const int index = static_cast<int>(found - line.begin());
    // Compares where the customer stands with where it belongs: standing at place 4 with index 2
    // gives 2. One already in place, or ahead of it, gives 0.
    return index < order ? order - index : 0;
}

void GeneratorModel::SortAllPeopleInQueue() {
    Sequence& sequence = Engine::Current().scheduler().NewSequence();
    // The callbacks below use this shop, so the sequence is tied to the lifetime of its object.
    if (gameObject()) sequence.SetLink(gameObject()->LifetimeToken());
    for (size_t q = 0; q < _queueList.size(); ++q) {
        for (PeopleController* people : _queueList[q].peopleInQueue) {
            using Status = PeopleController::eStatus;
            if (people->status != Status::WAY_TO_SHOP_QUEUE &&
                people->status != Status::EDITTING_POS_IN_QUEUE &&
                people->status != Status::WAITING_IN_QUEUE_SHOP) {
                continue;
            }
            // The customer may have been served and gone by the time its turn comes.
            std::weak_ptr<const void> alive = people->gameObject()->LifetimeToken();
            sequence.AppendCallback([this, people, alive, q] {
                if (alive.expired()) return;
                // The line is looked up again at the customer's turn, because it may have left
                // between scheduling and now. The lifetime test has to come first, since ViewOf
                // reads the customer itself.
                const auto& line = _queueList[q].peopleInQueue;
                if (std::find(line.begin(), line.end(), people) == line.end()) return;
                if (PeopleView* view = ViewOf(people)) view->StandInShopQueue();
            });
            // Each customer's turn comes 0.03 seconds after the one before, across all lines: the
            // eleventh is laid out after 0.3 seconds.
            sequence.AppendInterval(kRelineInterval);
        }
    }
}

void GeneratorModel::StartProduction(EmployeeController* employee) {
    GamePlaySytem* game = GamePlaySytem::instance;
    // Both factors are read when a service starts and stored on the shop, not on the employee, so
    // the latest start sets them for every bar. BarColor reads efficiencyDown from here.
    efficiencyUp = game ? game->_efficiencyUp() : 1.0f;
    efficiencyDown = RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kGrumblingEmployees);
    if (EmployeesProgressSystem::instance) EmployeesProgressSystem::instance->Show(employee);
}

void GeneratorModel::UpdateproductionStatus(EmployeeController* employee, float progress) {
    if (!EmployeesProgressSystem::instance) return;
    EmployeesProgressSystem::instance->UpdateProgress(employee, progress, BarColor());
}

Color GeneratorModel::BarColor() const {
    // Holding is tested first, so its colour hides the slow-down colour when both apply.
    if (holdUpEffect > 1.0f) return kHoldUpColor;
    return efficiencyDown < 1.0f ? efficiencyDownColor : kOwnColor;
}

void GeneratorModel::EndProduction(EmployeeController* employee) {
    if (EmployeesProgressSystem::instance) EmployeesProgressSystem::instance->Hide(employee);
}

void GeneratorModel::ReleasePeopleInQueue(int queueIndex) {
    if (queueIndex < 0 || queueIndex >= static_cast<int>(_queueList.size())) return;
    auto& line = _queueList[static_cast<size_t>(queueIndex)].peopleInQueue;
    if (line.empty()) return;
    PeopleController* served = line.front();
    // The head leaves the line before anyone is sent walking, so the places computed from now on
    // no longer count it.
    line.erase(line.begin());
    MarketView* view = MarketView::Current();
    const int built = view ? view->GetShopBuildCount() : 0;
    if (PeopleView* walker = ViewOf(served)) {
        // shopStep counts from 0: with 3 shops built, step 1 moves on to step 2, and step 2 goes
        // to the checkouts. Without a market view the count is 0, which also leads to the
        // checkouts.
        if (walker->shopStep < built - 1) {
            walker->shopStep += 1;
            walker->SearchPathToQueueShop();
        } else {
            walker->SearchPathToQueueCheckout();
        }
    }
    for (PeopleController* people : line) {
        // Customers still walking to the line are not told to step up; only those already standing
        // are.
        if (people->status == PeopleController::eStatus::WAITING_IN_QUEUE_SHOP) {
            if (PeopleView* walker = ViewOf(people)) walker->GoToNextInQueue();
        }
    }
}

void GeneratorModel::HideAllProgress() {
    for (EmployeeController* employee : _employeeList)
        EndProduction(employee);
}

void GeneratorModel::RefreshPeopleInQueue(std::vector<PeopleQueue>& queueListPara) {
    // The empty queues made at setup are dropped in favour of the incoming ones, so this belongs
    // after InitEmployees, which would otherwise append to them. The argument must not be this
    // shop's own list, as it would be emptied here first.
    _queueList.clear();
    for (PeopleQueue& queue : queueListPara)
        _queueList.push_back(std::move(queue));
    queueListPara.clear();
}

void GeneratorModel::RefreshEmployees(const std::vector<EmployeeController*>& employeeListPara) {
    // Employees are paired by index as far as the shorter list goes, so one without a predecessor
    // keeps its fresh state.
    const size_t count = std::min(_employeeList.size(), employeeListPara.size());
    for (size_t i = 0; i < count; ++i) {
        if (employeeListPara[i]) _employeeList[i]->Reset(*employeeListPara[i]);
    }
}
