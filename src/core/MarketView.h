#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/MarketNotification.h"
#include "core/PurchaseQuote.h"
#include "platform/Component.h"
#include "platform/Scheduler.h"

class BuildEffet;
class CheckoutModel;
class CheckoutSystem;
class GameObject;
class GeneratorModel;
class MarketVisualModel;
class ParkingVisualModel;
class PopTipsController;
class Transform;
struct GeneratorSaveModel;
struct GeneratorStaticModel;

// The market world: the shops in visiting order, the checkouts and the parking lot, the two currencies (kept
// in the live save record), the special zones' timers and every purchase that changes the market.
//
// Purchases: each one has a quote (Quote...) that says what it costs and whether it would go through now;
// the purchase asks its own quote again, pays its charged price, changes the models and saves, and returns
// whether it bought. Whoever reports progress or closes a menu for a purchase does so on that answer, never
// on the tap. Nothing else here saves by itself.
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

    // The market in play, or nothing while there is none.
    static MarketView* Current();

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // Builds the market world from the live save: the decoration, the lot, the market building, every built
    // zone's object and the models of the zones still to build.
    void Init();
    // The lot and the market building of the saved stages.
    void BuildVisuals();
    // Every built zone's object and the models of the zones still to build.
    void BuildMarketVisual();
    // Where zone `zone` stands in the current market building; nothing without one.
    Transform* GetTransformForZone(std::string_view zone) const;

    double money() const;
    // Adds (or, negative, takes) money, writes it in the run's ledger, then sends the notice. Callers check
    // the price first: there is no floor.
    void ModifyMoney(double amount);
    // Tells every money listener the money as it is now.
    void SendNotice();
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
    // Shows the cleaner while the efficiency-up time runs, and hides it when that ends.
    void CheckCleaner();
    void HideCleaner();
    // Shows the bus video tip when the bus cooldown is over, or from the moment it ends.
    void CheckBusCd();
    void ShowBusTips();
    // Shows or hides the lot's sanitation worker.
    void FixedSanitationWorker(bool isShow);
    // Shows the police station and the school once their researches are owned.
    void BuildExtra();
    // Rewrites the titles over the market, its shops and the extra buildings in the current language.
    void TranslateMarket();

    // Closes the running minute: its income becomes the income per minute when above the floor.
    void CheckIncome();
    // Income per minute.
    double CalculateProfits() const;
    // What the market earned between two clock times while the game was closed.
    double SimulateMarketProduction(int startTimestamp, int endTimestamp) const;

    // The next level of shop or checkout `zone`; a level needs at least its price in money.
    PurchaseQuote QuoteLevelUp(std::string_view zone) const;
    // One more employee of shop `zone` (for "PARKING": QuoteParking); it needs more money than its price and
    // is paid less the salary research.
    PurchaseQuote QuoteEmployee(std::string_view zone) const;
    // One research level of shop `zone` or of "PARKING"; it needs at least its price in money.
    PurchaseQuote QuoteResearch(std::string_view zone) const;
    // Opening checkout `zone`, the next one in line once its required shop stands; it needs at least its
    // price in money and is paid less the cashier research.
    PurchaseQuote QuoteCheckout(std::string_view zone) const;
    // The next shop of the building order with the market's next stage; it needs at least its price.
    PurchaseQuote QuoteNextShop() const;
    // The next bigger parking lot; it needs more money than its price and is paid less the salary research.
    PurchaseQuote QuoteParking() const;

    // A purchase at a fixed price in `currency` (a premium research, a parking-fee level, the tripled
    // welcome-back earnings): it needs at least the price.
    PurchaseQuote QuotePrice(Currency currency, double price) const;
    // Pays QuotePrice(currency, price) when it is affordable; true when paid. The caller then grants what was
    // bought.
    bool PayPrice(Currency currency, double price);

    // Buys QuoteLevelUp(zone); true when it bought.
    bool LevelUpGenerator(const std::string& zone, bool updateVisuals);
    // Replaces a shop's object by the one of its current product, over two frames.
    void UpgradeShop(const std::string& zone);
    // Buys QuoteEmployee(zone): one more employee for a shop, or the next bigger parking lot; true when it
    // bought.
    bool BuyEmployeeToGenerator(const std::string& zone);
    // Buys QuoteResearch(zone); true when it bought.
    bool LevelUpResearch(const std::string& zone);
    // Buys QuoteCheckout(zone): opens checkout `zone`; true when it bought.
    bool UpgradeCheckout(const std::string& zone);
    void BuildParkingAction();
    void UpgradeParking();
    // Puts cars and walking customers back in order on the lot that has just replaced the old one.
    void ResetParking();
    // Parking slots with no car standing in them.
    int GetTotalCarParked() const;
    // Buys QuoteNextShop(): the next market stage with the next shop of the building order; true when it
    // bought.
    bool BuildNextShop();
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
    // Where the lot and the market building stand; zone objects hang under the lot point's parent.
    Transform* parkingPosition = nullptr;
    Transform* marketPosition = nullptr;
    MarketVisualModel* _currentViewModel = nullptr;
    // The tips over the world; nothing in a world without an interface layer.
    PopTipsController* ptc = nullptr;
    BuildEffet* buildEffet = nullptr;
    GeneratorList generatorControllers;
    // The money listeners.
    MarketNotification notice;
    double _incomeTemp = 0.0;
    bool HasGeneralManager = false;
    // The bus video tip is on show.
    bool busTipsShown = false;

private:
    const GeneratorStaticModel* StaticRecord(std::string_view zone) const;
    // The live save's entry of `zone`, made unbuilt when the save has none.
    static GeneratorSaveModel& SavedZone(const std::string& zone);
    // Checkout "CHECKOUT" + n at index n - 1, or nothing when there is none.
    CheckoutModel* CheckoutAt(std::string_view zone) const;
    void AddCheckouts();
    void SaveGame() const;
    template <class T>
    T* MakePlainModel();
    // The model on a new object of `zone` at `stage`, or a plain model when the world has no such template.
    template <class T>
    T* MakeZoneModel(const std::string& zone, const GeneratorStaticModel& record, int stage);
    // A new object of `zone` at `stage`, standing at the zone's place; nothing without a world or template.
    GameObject* MakeZoneObject(const std::string& zone, const GeneratorStaticModel& record, int stage);
    void PlaceZone(GameObject& object, std::string_view zone) const;
    ParkingVisualModel* MakeParkingLot(const GeneratorStaticModel& record, int level);
    MarketVisualModel* MakeMarketBuilding(int stage);
    // Every payment for a purchase goes through here. Purchases pay once their models have changed, so that
    // the money listeners see the market as the purchase left it.
    void Pay(double amount);
    // Rebuilds the path-finding graph after the layout changed.
    static void Rescan();

    // Models that have no scene object: shops not built yet and, until the world builds them, every zone.
    // A model replaced in a list stays here until the market is built anew: a menu may still hold it.
    std::vector<std::unique_ptr<Component>> _plainModels;
    // Whole minutes of uptime already closed by CheckIncome.
    long long _closedMinutes = 0;
    Scheduler::Handle _busTipsCall;
    Scheduler::Handle _cleanerCall;
    // A bigger lot is paid for and waits for its construction.
    bool _parkingUpgradePending = false;
};
