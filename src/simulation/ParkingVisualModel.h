#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class GameObject;
class ParkingLane;
class ParkingQueueSlot;
class ParkingUndergroundLane;
class TextLabel;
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

    void Deserialize(FieldReader& fields) override;
    // Finds the lot's props and shows the sanitation worker while the "CarNumUp" research is owned.
    void Start() override;

    // Binds the lot to its saved state and its static record, and collects its lanes and queue slots.
    void Init(const GeneratorSaveModel& save, const GeneratorStaticModel& data);

    int GetTotalParkingSlots() const;
    int TotalSlotsCount() const { return GetTotalParkingSlots(); }
    // Slots no car has been given.
    int GetAvailableSlots() const;
    int AvailableSlotsCount() const { return GetAvailableSlots(); }
    bool HasAvailableSlot() const { return GetAvailableSlots() > 0; }
    float OccupancyRate() const;
    // Slots with no car standing in them; what the sign shows.
    int GetEmptySlots() const;
    // Full exactly when the last waiting place is taken, whatever the others hold.
    bool QueueFull() const;
    // The first waiting place not in use, -1 when none.
    int FindQueueSlotIndex() const;
    // The first lane with an unclaimed slot, -1 when the lot is full.
    int FindLaneWithFreeSlot() const;
    ParkingLane* GetLane(int index) const;
    ParkingQueueSlot* GetQueueSlot(int index) const;
    void UsageDisplayRefresh();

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
    Transform* CarSpawnPoint = nullptr;
    std::vector<Transform*> EntryPath;
    Transform* CarDespawnPoint = nullptr;
    std::vector<Transform*> ExitPath;
    Transform* BusPoint = nullptr;
    Transform* OnFootEntryPathContainer = nullptr;
    std::vector<Transform*> OnFootExitPathContainers;
    Transform* VipPoint = nullptr;
    Transform* VipClientPoint = nullptr;
    const GeneratorStaticModel* _dataModel = nullptr;
    TextLabel* UsageDisplayer = nullptr;
    GameObject* _sanitationWorker = nullptr;
    Transform* _parkingCountDisplayer = nullptr;
    Transform* _parkingManager = nullptr;
    Transform* _accidentSite = nullptr;
    std::vector<ParkingLane*> Lanes;
    // Index 0 is the head of the queue.
    std::vector<ParkingQueueSlot*> QueueSlots;
    ParkingUndergroundLane* UndergroundParking = nullptr;
};
