#pragma once

#include <memory>
#include <string>

#include "EngineFixture.h"
#include "core/AutoPlayer.h"
#include "core/GameComponents.h"
#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "simulation/RunStatistics.h"
#include "ui/MenuComponents.h"

// The whole game on the headless engine: the real game scene, data and templates, run for minutes of game
// time in a moment.
class WholeGameFixture : public EngineFixture {
protected:
    explicit WholeGameFixture(HeadlessHost::Answers answers = {}) : EngineFixture(answers) {
        RegisterComponents();
    }

    // Opens the game scene, with the built-in player when asked; no frame has run yet.
    void Open(bool autoplay = false) {
        ASSERT_TRUE(engine->LoadScene("Game"));
        ASSERT_NE(GamePlaySytem::instance, nullptr);
        ASSERT_NE(GamePlaySytem::instance->_saveModel, nullptr);
        if (autoplay) engine->scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    }
    // Closes the game and makes a fresh engine on the same data folder, its clock `secondsAway` ahead.
    void Reopen(int64_t secondsAway) {
        StartEngine(secondsAway);
        RegisterComponents();
    }
    // The game's component types and the interface's, as the program has them.
    void RegisterComponents() {
        GameComponents::Register(engine->components());
        MenuComponents::Register(engine->components());
    }

    MarketView& View() { return *MarketSystem::_instance->_view; }
    SaveModel& Save() { return *GamePlaySytem::instance->_saveModel; }
    RunStatistics& Statistics() { return engine->Shared<RunStatistics>(); }
};
