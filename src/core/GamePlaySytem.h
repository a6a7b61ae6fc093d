#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/DataJsonSystem.h"
#include "core/GeneratorStaticModel.h"
#include "persistence/CDTime.h"
#include "platform/Component.h"

class AchievementCtrl;
class Atlas;
class AudioSystem;
class CarVipSystem;
class MarketSystem;
class MissionController;
class RandomEventCtrl;
class SaveSystem;
class ServerTimeController;
class UISystem;
struct SaveModel;

// The one root object of the game scene: it starts every subsystem in a fixed order,
// drives the per-frame tick of the menus, the market and the VIP cars, and owns the
// modifiers that premium researches set, the video power-up and the game clock.
class GamePlaySytem : public Component {
public:
    static GamePlaySytem* instance;
    // The live cooldown record, restored from the save at start-up.
    static CDTime BuffCd;

    GamePlaySytem();
    ~GamePlaySytem() override;

    // The live save record of the game in play, or nothing while there is none.
    static SaveModel* LiveSave();
    // The game clock of the game in play; 0 while there is none.
    static int CurrentTime();

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

    // Scene references.
    MarketSystem* marketSystem = nullptr;
    CarVipSystem* carVipSystem = nullptr;
    UISystem* _UISytem = nullptr;
    SaveSystem* _saveSystem = nullptr;
    Atlas* _atlas = nullptr;
    AudioSystem* _audioSystem = nullptr;
    MissionController* _missionCtrl = nullptr;
    AchievementCtrl* _achvCtrl = nullptr;
    RandomEventCtrl* _eventCtrl = nullptr;

    // The static data loader, and the balance it read: one record per zone id of modelIDList,
    // which also gives the records' order.
    DataJsonSystem _dataObject;
    std::map<std::string, GeneratorStaticModel> _generatorStaticModels;
    std::vector<std::string> modelIDList;
    std::unique_ptr<SaveModel> _saveModel;
    std::unique_ptr<ServerTimeController> _serverTimer;

    // Research modifiers; all start at 0 / false.
    float _multiSpeedClient = 0.0f;
    float _multiSpeedCheckout = 0.0f;
    float _reduceSalaryCost = 0.0f;
    float _reduceCashierCost = 0.0f;
    float _increaseRewardVip = 0.0f;
    float _increaseCityEarning = 0.0f;
    int _increaseMarketingCampain = 0;
    float _doubleMoney = 0.0f;
    bool _unlockUsher = false;
    float _increaseCarNum = 0.0f;
    bool _buildPoliceStation = false;
    float _vendingImprove = 0.0f;

    // The game clock: whole UTC seconds.
    int NowTime() const;
    // 1.2 while the cleaner's efficiency-up time runs, else 1.
    float _efficiencyUp() const;
    // No menu is open and the tutorial is over.
    bool CheckInMainView() const;
    // The meat shop slows every customer until the police station is built.
    float PersonMoveDebuff() const;

    void RefreshResearchData();
    void RefreshExtraBuff();
    void IncreaseClientSpeed();
    void IncreaseCheckoutSpeed();
    void ReduceSalaryCost();
    void ReduceCashierCost();
    void IncreaseRewardVip();
    void IncreaseCityEarning();
    void IncreaseMarketing();
    void UnlockUsher();
    void IncreaseCarNum();
    void BuildPoliceStation();
    void BuildSchool();

    int GetVideoMultiplierTimeLeft() const;
    void AddVideoPowerUp();
    int GetVideoBonusDuration() const;
    int GetMaxVideoPowerUpDuration() const;
    void ShowWelcomeMenu();
};
