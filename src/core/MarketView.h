#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Scheduler.h"

class CheckoutModel;
class CheckoutSystem;
class GameObject;
class GeneratorModel;
class ParkingVisualModel;
struct GeneratorSaveModel;
struct GeneratorStaticModel;

// The market world: the shops in visiting order, the checkouts and the parking lot, the two currencies (kept
// in the live save record), the special zones' timers and every purchase that changes the market. A purchase
// checks the price, pays, changes the models, reports progress and saves; nothing else here saves by itself.
class MarketView : public Component {
public:
    // Shop zone id to model, in visiting order: built shops first, then the shops still to build in building
    // order. A shop keeps its place when it is built or replaced.
    using GeneratorList = std::vector<std::pair<std::string, GeneratorModel*>>;

    // Income per minute of a new game, kept until a minute earns more.
    static constexpr double kMinuteIncomeFloor = 2.0;
    // Offline earnings stop growing after six hours.
    static constexpr int kMaxOfflineMinutes = 360;

    MarketView();
    ~MarketView() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // Builds the models of every zone from the live save.
    void Init();

    double money() const;
    // Adds (or, negative, takes) money. Callers check the price first: there is no floor.
    void ModifyMoney(double amount);
    int gems() const;
    void gems(int value);

    bool IsBuild(std::string_view name) const;
    // IsBuild of the market in play; false while there is none.
    static bool IsBuiltNow(std::string_view name);
    GeneratorModel* GetGeneratorModel(std::string_view zone) const;
    GeneratorModel* FindModel(std::string_view id) const;
    int GetShopBuildCount() const;
    int GetBuildIndex(std::string_view name) const;
    std::string FindPreviosShop(std::string_view id) const;
    bool IsShopUnlocked(std::string_view shopId) const;
    bool CanBuildNewShop() const;

    bool isOfficeFreeGemsCdOver() const;
    bool inEfficiencyUpTime() const;
    // Shows the bus video tip when the bus cooldown is over, or from the moment it ends.
    void CheckBusCd();
    void ShowBusTips();
    // Shows the police station and the school once their researches are owned.
    void BuildExtra();

    // Closes the running minute: its income becomes the income per minute when above the floor.
    void CheckIncome();
    // Income per minute.
    double CalculateProfits() const;
    // What the market earned between two clock times while the game was closed.
    double SimulateMarketProduction(int startTimestamp, int endTimestamp) const;

    // The next level of a shop or a checkout.
    void LevelUpGenerator(const std::string& zone, bool updateVisuals);
    // One more employee for a shop, or the next bigger parking lot.
    void BuyEmployeeToGenerator(const std::string& zone);
    // One research level of a shop or of the parking lot; false when nothing was bought.
    bool LevelUpResearch(const std::string& zone);
    // Hires checkout `zone`.
    void UpgradeCheckout(const std::string& zone);
    void BuildParkingAction();
    void UpgradeParking();
    // The next market stage with the next shop of the building order.
    void BuildNextShop();
    // Pays for the next shop and moves the market to its next stage; false when it cannot.
    bool BuildNewMarket();
    void BuildNewShop();
    void ScanScene();

    std::vector<std::string> _shopNameList;
    GameObject* _busVideoTips = nullptr;
    GameObject* _policeModel = nullptr;
    GameObject* _studentModel = nullptr;
    CheckoutSystem* checkOutSystem = nullptr;
    ParkingVisualModel* _parkingVisualModel = nullptr;
    GeneratorList generatorControllers;
    double _incomeTemp = 0.0;
    bool HasGeneralManager = false;
    // The bus video tip is on show.
    bool busTipsShown = false;

private:
    const GeneratorStaticModel* StaticRecord(std::string_view zone) const;
    // The live save's entry of `zone`, made unbuilt when the save has none.
    static GeneratorSaveModel& SavedZone(const std::string& zone);
    // Checkout "CHECKOUT" + n at index n - 1, or nothing (logged) when there is none.
    CheckoutModel* CheckoutAt(const std::string& zone) const;
    void AddCheckouts();
    void SaveGame() const;
    template <class T>
    T* MakePlainModel();

    // Models that have no scene object: shops not built yet and, until the world builds them, every zone.
    // A model replaced in a list stays here until the market is built anew: a menu may still hold it.
    std::vector<std::unique_ptr<Component>> _plainModels;
    // Whole minutes of uptime already closed by CheckIncome.
    long long _closedMinutes = 0;
    Scheduler::Handle _busTipsCall;
};
