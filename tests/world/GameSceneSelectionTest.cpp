#include <gtest/gtest.h>

#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"

#include "EngineFixture.h"
#include "core/GameComponents.h"
#include "core/GeneratorModel.h"
#include "core/MarketFixture.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "platform/Camera.h"
#include "world/CameraMovementController.h"
#include "world/SelectSystem.h"

namespace {

// The real game scene on the headless engine: the selection and the camera as the game sets them up.
class GameSceneSelectionTest : public EngineFixture {
protected:
    GameSceneSelectionTest() {
        GameComponents::Register(engine->components());
        // Past the tutorial, whose steps would take the taps.
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
        EXPECT_TRUE(engine->LoadScene("Game"));
        Seconds(1.0);
    }
    LogCapture log;
};

TEST_F(GameSceneSelectionTest, ATapOnTheFruitShopReachesItsMenu) {
    ASSERT_NE(SelectSystem::instance, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    GeneratorModel* fruit = MarketSystem::_instance->_view->FindModel("FRUIT");
    ASSERT_NE(fruit, nullptr);
    ASSERT_NE(fruit->gameObject(), nullptr);

    CameraMovementController::MoveCamera(fruit->transform(), 0.0f);
    Frames(1);
    TapWorld(fruit->transform()->position() + Vector3(0.0f, 1.6f, 0.0f));

    EXPECT_EQ(log.Count("open selling point menu FRUIT"), 1);
}

} // namespace
