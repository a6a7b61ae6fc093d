#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/RandomEventCtrl.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"

// A small balance: three shops in building order, four checkouts (the third waits for the meat shop, the
// fourth for the bakery) and a parking lot with two upgrades.
inline GeneratorStaticModel ShopRecord(const std::string& id, double buildCost) {
    GeneratorStaticModel record;
    record.id = id;
    record.build_cost = buildCost;
    record.grow_production = 0.5;
    record.start_speed = 4.0;
    record.start_sell_price = 2.0;
    record.max_level = 100;
    record.bonusAtLevel = {1, 10, 25};
    record.bonusParameter = {1.0f, 2.0f, 3.0f};
    record.bonusStellar = 50;
    record.employeePrice = {50.0, 100.0, 200.0, 400.0, 800.0};
    record.salaryPrice = {100.0, 200.0, 300.0};
    record.salaryBonus = {0.25f, 0.5f, 1.0f};
    return record;
}

inline GeneratorStaticModel CheckoutRecord(int number, double buildCost, const std::string& requirement) {
    GeneratorStaticModel record;
    record.id = "CHECKOUT" + std::to_string(number);
    record.build_cost = buildCost;
    record.grow_cost = 0.1;
    record.grow_production = 0.5;
    record.start_sell_price = 6.0;
    record.max_level = 50;
    record.requirement = requirement;
    record.bonusAtLevel = {1};
    record.bonusParameter = {1.0f};
    return record;
}

inline GeneratorStaticModel ParkingRecord() {
    GeneratorStaticModel record;
    record.id = "PARKING";
    record.start_speed = 6.0;
    record.salaryBonus = {0.5f};
    record.salaryPrice = {100.0, 200.0};
    record.employeePrice = {300.0, 600.0};
    return record;
}

inline std::vector<GeneratorStaticModel> SmallBalance() {
    return {ShopRecord("FRUIT", 10.0),        ShopRecord("MEAT", 500.0),
            ShopRecord("BAKERY", 5000.0),     ParkingRecord(),
            CheckoutRecord(1, 100.0, "none"), CheckoutRecord(2, 200.0, "none"),
            CheckoutRecord(3, 300.0, "MEAT"), CheckoutRecord(4, 400.0, "BAKERY")};
}

// Keeps what the game logs, at every level, while the test runs.
class LogCapture {
public:
    LogCapture() : _threshold(Log::Threshold()) {
        Log::SetThreshold(Log::Level::Debug);
        Log::SetSink([this](Log::Level, std::string_view message) { messages.emplace_back(message); });
    }
    ~LogCapture() {
        Log::SetSink({});
        Log::SetThreshold(_threshold);
    }
    int Count(std::string_view message) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }
    bool Contains(std::string_view part) const {
        return std::any_of(messages.begin(), messages.end(), [part](const std::string& message) {
            return message.find(part) != std::string::npos;
        });
    }

    std::vector<std::string> messages;

private:
    Log::Level _threshold;
};

// The game root and the market without the scene's start-up: the root's object stays inactive, so each test
// gives it the balance and the save it needs and builds the market when it is ready.
class MarketFixture : public EngineFixture {
protected:
    MarketFixture() {
        GameObject* rootObject = engine->scene().CreateObject("GamePlaySytem");
        rootObject->SetActive(false);
        game = rootObject->AddComponent<GamePlaySytem>();
        market = engine->scene().CreateObject("MarketSystem")->AddComponent<MarketSystem>();
        view = engine->scene().CreateObject("MarketView")->AddComponent<MarketView>();
        checkouts = engine->scene().CreateObject("CheckoutSystem")->AddComponent<CheckoutSystem>();
        saves = engine->scene().CreateObject("SaveSystem")->AddComponent<SaveSystem>();
        market->_view = view;
        view->checkOutSystem = checkouts;
        view->_shopNameList = {"FRUIT", "MEAT", "BAKERY"};
        game->marketSystem = market;
        game->_saveSystem = saves;
        for (auto& record : SmallBalance()) {
            game->modelIDList.push_back(record.id);
            game->_generatorStaticModels[record.id] = record;
        }
    }

    // A new game, or the new game changed by `change`, then the market built from it.
    template <class Change>
    void Build(Change change) {
        game->_saveModel = std::make_unique<SaveModel>(
            SaveModel::CreateInitialModel(SaveSystem::ZoneIds(game->_generatorStaticModels)));
        saves->_json = std::make_unique<JsonSystem>();
        change(*game->_saveModel);
        market->Init();
    }
    void Build() {
        Build([](SaveModel&) {});
    }

    // The controllers the economy reports to, from their tables in the assets.
    AchievementCtrl& AttachAchievementCtrl() {
        GameObject* object = engine->scene().CreateObject("AchievementCtrl");
        object->SetActive(false);
        game->_achvCtrl = object->AddComponent<AchievementCtrl>();
        game->_achvCtrl->InitList({});
        return *game->_achvCtrl;
    }
    RandomEventCtrl& AttachRandomEventCtrl() {
        GameObject* object = engine->scene().CreateObject("RandomEventCtrl");
        object->SetActive(false);
        game->_eventCtrl = object->AddComponent<RandomEventCtrl>();
        game->_eventCtrl->InitList(EventProgress{});
        return *game->_eventCtrl;
    }
    // An event of `kind` that runs for the next ten minutes.
    void StartTestEvent(int kind) {
        constexpr int kTenMinutes = 600;
        game->_eventCtrl->eventProg.data.push_back(
            {kind, std::to_string(kind) + "_test", Now() + kTenMinutes, false});
    }

    SaveModel& save() { return *game->_saveModel; }
    GeneratorModel& Shop(std::string_view zone) { return *view->FindModel(zone); }
    CheckoutModel& Checkout(int number) { return *checkouts->checkOutList[static_cast<size_t>(number - 1)]; }
    int Now() const { return game->NowTime(); }

    // The saves that reached the disk so far, once the background writer is done.
    int SavesWritten() {
        saves->WaitForSaves();
        return log.Count("SAVE OK");
    }

    LogCapture log;
    GamePlaySytem* game = nullptr;
    MarketSystem* market = nullptr;
    MarketView* view = nullptr;
    CheckoutSystem* checkouts = nullptr;
    SaveSystem* saves = nullptr;
};
