/*
 * Answers questions about the parking lot: which bays and waiting places are free, how fast cars
 * come, and what upgrades and research cost. Init copies the levels from the save, keeps a pointer
 * to the static record and collects lanes and queue slots; the prices and rates read that record,
 * so they need Init first. Occupancy is counted afresh from the slots' flags on every call, while
 * the sign changes only when UsageDisplayRefresh is called.
 */
#include "simulation/ParkingVisualModel.h"

#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorStaticModel.h"
#include "core/ZoneId.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingQueueSlot.h"
#include "simulation/ParkingSlot.h"
#include "simulation/ParkingUndergroundLane.h"

void ParkingVisualModel::Deserialize(FieldReader& fields) {
    fields.ReadRef("CarSpawnPoint", CarSpawnPoint);
    fields.ReadRefs("EntryPath", EntryPath);
    fields.ReadRef("CarDespawnPoint", CarDespawnPoint);
    fields.ReadRefs("ExitPath", ExitPath);
    fields.ReadRef("BusPoint", BusPoint);
    fields.ReadRef("OnFootEntryPathContainer", OnFootEntryPathContainer);
    fields.ReadRefs("OnFootExitPathContainers", OnFootExitPathContainers);
    fields.ReadRef("VipPoint", VipPoint);
    fields.ReadRef("VipClientPoint", VipClientPoint);
    fields.ReadRef("UsageDisplayer", UsageDisplayer);
    fields.ReadRef("_sanitationWorker", _sanitationWorker);
    fields.ReadRef("_parkingCountDisplayer", _parkingCountDisplayer);
    fields.ReadRef("_parkingManager", _parkingManager);
    fields.ReadRef("_accidentSite", _accidentSite);
}

void ParkingVisualModel::Start() {
    Transform& lot = *transform();
    // An object found by name replaces the deserialized reference; when none is found, the
    // deserialized one stays.
    if (Transform* worker = lot.FindDeep("SANITATIONWORKER")) _sanitationWorker = worker->gameObject();
    if (Transform* sign = lot.FindDeep("ParkingCountDisplayer")) _parkingCountDisplayer = sign;
    if (Transform* manager = lot.FindDeep("ParkingManager")) _parkingManager = manager;
    if (Transform* site = lot.FindDeep("Accident_site")) _accidentSite = site;
    const float carNumBonus = GamePlaySytem::instance ? GamePlaySytem::instance->_increaseCarNum : 0.0f;
    if (_sanitationWorker) _sanitationWorker->SetActive(carNumBonus > 0.0f);
}

void ParkingVisualModel::Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data) {
    // Just the address is kept, so the record has to outlive the lot. The levels below are copies
    // and do not follow later changes to the save.
    _dataModel = &data;
    level = save.level;
    researchLevel = save.researchLevel;
    id = data.id;
    // A lot without a scene object is only its economy.
    if (!gameObject()) return;
    Lanes = gameObject()->GetComponentsInChildren<ParkingLane>(true);
    QueueSlots = gameObject()->GetComponentsInChildren<ParkingQueueSlot>(true);
    UndergroundParking = gameObject()->GetComponentInChildren<ParkingUndergroundLane>(true);
    Log::Debug(UndergroundParking ? "Parking Underground parking found"
                                  : "Parking Underground parking not found");
    // Renumbers the places by their position in the list, replacing the sibling index, so that
    // Index agrees with what GetQueueSlot expects.
    for (int index = 0; index < static_cast<int>(QueueSlots.size()); ++index)
        QueueSlots[static_cast<size_t>(index)]->Index = index;
    // Needs the lanes to have collected their slots already; a lane that has not adds nothing to
    // the number shown.
    UsageDisplayRefresh();
}

int ParkingVisualModel::GetTotalParkingSlots() const {
    int total = 0;
    for (const ParkingLane* lane : Lanes)
        total += lane->SlotsCount();
    return total;
}

int ParkingVisualModel::GetAvailableSlots() const {
    int available = 0;
    for (const ParkingLane* lane : Lanes)
        available += lane->AvailableSlotsCount();
    return available;
}

float ParkingVisualModel::OccupancyRate() const {
    const int total = GetTotalParkingSlots();
    // A lot without slots has no room to offer.
    if (total == 0) return 1.0f;
    // Counts claimed bays, not parked cars: of 10 bays with 4 unclaimed, the rate is 1 - 0.1 * 4 =
    // 0.6.
    return 1.0f - (1.0f / static_cast<float>(total)) * static_cast<float>(GetAvailableSlots());
}

int ParkingVisualModel::GetEmptySlots() const {
    int empty = 0;
    for (const ParkingLane* lane : Lanes) {
        for (const ParkingSlot* slot : lane->_slots) {
            // Looks at the car standing there, not at the claim. With 10 bays, 3 cars parked and 1
            // driving in, this gives 7 where GetAvailableSlots gives 6.
            if (!slot->_associateWithCar) ++empty;
        }
    }
    return empty;
}

bool ParkingVisualModel::QueueFull() const {
    // A lot without waiting places takes no car; one with them is full when the last one is taken.
    return QueueSlots.empty() || QueueSlots.back()->IsUsed;
}

int ParkingVisualModel::FindQueueSlotIndex() const {
    for (int index = 0; index < static_cast<int>(QueueSlots.size()); ++index) {
        // Takes the first gap from the head, so it can return a place while QueueFull is true:
        // with only the last of three places used, it returns 0.
        if (!QueueSlots[static_cast<size_t>(index)]->IsUsed) return index;
    }
    return -1;
}

int ParkingVisualModel::FindLaneWithFreeSlot() const {
    for (int index = 0; index < static_cast<int>(Lanes.size()); ++index) {
        if (Lanes[static_cast<size_t>(index)]->HasSlotAvailable()) return index;
    }
    return -1;
}

ParkingLane* ParkingVisualModel::GetLane(int index) const {
    // Accepts the -1 of FindLaneWithFreeSlot and answers it with null, so a caller has to check
    // the result.
    if (index < 0 || index >= static_cast<int>(Lanes.size())) return nullptr;
    return Lanes[static_cast<size_t>(index)];
}

ParkingQueueSlot* ParkingVisualModel::GetQueueSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(QueueSlots.size())) return nullptr;
    return QueueSlots[static_cast<size_t>(index)];
}

void ParkingVisualModel::UsageDisplayRefresh() {
    if (UsageDisplayer) UsageDisplayer->text = std::to_string(GetEmptySlots());
}

float ParkingVisualModel::_timeToProduce() const {
    const float carNumBonus = GamePlaySytem::instance ? GamePlaySytem::instance->_increaseCarNum : 0.0f;
    // Both bonuses shorten the interval, and they multiply: a start_speed of 10 with a research
    // bonus of 0.25 and a car bonus of 1 gives 10 / (1.25 * 2) = 4 seconds.
    return static_cast<float>(_dataModel->start_speed) /
           ((CurrentResearchLevelBonus() + 1.0f) * (carNumBonus + 1.0f));
}

float ParkingVisualModel::CurrentResearchLevelBonus() const {
    // Every research level adds the same step to the car rate.
    if (researchLevel <= 0 || _dataModel->salaryBonus.empty()) return 0.0f;
    // Reads the first entry alone, whatever the list's length: a step of 0.05 at level 3 gives
    // 0.15.
    return _dataModel->salaryBonus[0] * static_cast<float>(researchLevel);
}

int ParkingVisualModel::MaxResearchLevel() const {
    return static_cast<int>(_dataModel->salaryPrice.size());
}

double ParkingVisualModel::NextLevelResearchCost() const {
    const auto& prices = _dataModel->salaryPrice;
    if (researchLevel >= static_cast<int>(prices.size())) return std::numeric_limits<double>::max();
    // The current level is the index of the next price: level 0 pays entry 0, and with three
    // prices level 3 has nothing left to buy.
    return prices[static_cast<size_t>(researchLevel)];
}

float ParkingVisualModel::ResearchLevelsProgress() const {
    // A lot with nothing to research is as researched as it gets.
    if (MaxResearchLevel() == 0) return 1.0f;
    // Converted to float before dividing, since whole numbers would give 0 until the last level: 2
    // of 5 levels is 0.4.
    return static_cast<float>(researchLevel) / static_cast<float>(MaxResearchLevel());
}

bool ParkingVisualModel::canUpgrade() const {
    // The employeePrice list holds the lot's upgrade prices, and its length is the level at which
    // upgrading ends.
    return level < static_cast<int>(_dataModel->employeePrice.size());
}

double ParkingVisualModel::GetCostForUpgrade() const {
    // The check also guards the index below, as the top level has no entry in the list.
    if (!canUpgrade()) return std::numeric_limits<double>::max();
    return _dataModel->employeePrice[static_cast<size_t>(level)];
}

std::string ParkingVisualModel::ResearchNameKey() const {
    // This key is the stem of the missing-building key and of both icon names, so a change here
    // renames those too. The description key repeats the pattern by itself and has to be changed
    // along with it.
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
    // The suffix is added after lowering the case, so it must be written in lower case itself: id
    // "lot" gives "lot_research_bonus".
    return ZoneId::ToLower(ResearchNameKey()) + "_bonus";
}
