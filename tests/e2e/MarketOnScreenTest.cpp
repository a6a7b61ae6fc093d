#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WholeGameFixture.h"
#include "layout/LayoutChecker.h"
#include "platform/Camera.h"
#include "platform/EstimatedTextMeasurer.h"
#include "platform/RenderSettings.h"
#include "simulation/ParkingVisualModel.h"
#include "world/CameraFraming.h"
#include "world/CameraMovementController.h"
#include "world/CameraZoomController.h"
#include "world/EmojiCtrl.h"
#include "world/MarketVisualModel.h"

namespace {

struct ScreenShape {
    std::string name;
    int width;
    int height;
};

// A phone of the old tall shape, a phone of today's taller one and a landscape desktop window.
const std::vector<ScreenShape> kScreens = {
    {"Portrait540x960", 540, 960}, {"Portrait1080x2340", 1080, 2340}, {"Landscape1280x720", 1280, 720}};

// Ground points count as on screen within this many pixels of its edge (rounding of the fit).
constexpr float kPixelSlack = 1.0f;

// The new game on a screen of one shape, as a player first sees it.
class MarketOnScreenTest : public WholeGameFixture, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        engine->screen().width = GetParam().width;
        engine->screen().height = GetParam().height;
        Open();
        Frames(3);
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        GameObject* control = engine->scene().FindRoot("CameraControl");
        ASSERT_NE(control, nullptr);
        framing = control->GetComponent<CameraFraming>();
        zoom = control->GetComponent<CameraZoomController>();
        movement = control->GetComponent<CameraMovementController>();
        ASSERT_TRUE(framing && zoom && movement);
        ASSERT_TRUE(framing->measured);
    }

    bool OnScreen(const Vector3& world) const {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return screen.x >= -kPixelSlack && screen.y >= -kPixelSlack &&
               screen.x <= static_cast<float>(GetParam().width) + kPixelSlack &&
               screen.y <= static_cast<float>(GetParam().height) + kPixelSlack;
    }
    std::vector<Vector3> Corners(const CameraFraming::GroundRect& area) const {
        return {{area.min.x, 0, area.min.y},
                {area.max.x, 0, area.min.y},
                {area.min.x, 0, area.max.y},
                {area.max.x, 0, area.max.y}};
    }
    // The ground the screen shows between the HUD's top and bottom, as a rectangle on the ground.
    CameraFraming::GroundRect Visible() const {
        const Vector3 viewed = movement->GroundPointUnderScreenCenter();
        const float aspect = camera->aspect();
        const float size = camera->orthographicSize;
        const Vector2 half(size * aspect, size / std::abs(camera->transform()->forward().y));
        CameraFraming::GroundRect seen{Vector2(viewed.x, viewed.z) - half,
                                       Vector2(viewed.x, viewed.z) + half};
        seen.min.y += framing->hudBottom * 2.0f * half.y;
        seen.max.y -= framing->hudTop * 2.0f * half.y;
        return seen;
    }
    // On each axis the view stays inside the built market's margin, or, when it is wider than that, centred
    // on the built market.
    void ExpectViewOverTheBuiltMarket(const std::string& when) const {
        const float slack = framing->margin + 0.05f;
        const CameraFraming::GroundRect seen = Visible();
        const CameraFraming::GroundRect& built = framing->builtArea;
        const Vector2 seenSize = seen.max - seen.min;
        const Vector2 allowedSize = built.max - built.min + Vector2(2.0f * framing->margin);
        for (int axis = 0; axis < 2; ++axis) {
            if (seenSize[axis] <= allowedSize[axis]) {
                EXPECT_GE(seen.min[axis], built.min[axis] - slack) << when << " axis " << axis;
                EXPECT_LE(seen.max[axis], built.max[axis] + slack) << when << " axis " << axis;
            } else {
                EXPECT_NEAR(seen.min[axis] + seen.max[axis], built.min[axis] + built.max[axis], 0.1f)
                    << when << " axis " << axis;
            }
        }
    }
    // A long drag towards `direction` on the ground, held until the camera has come to rest.
    void DragFar(const Vector3& direction) {
        movement->targetPosition = camera->transform()->position() + direction * 200.0f;
        movement->status = CameraMovementController::enumStatus::SWIPE;
        Seconds(2.0);
        movement->status = CameraMovementController::enumStatus::INTERTIA;
        Seconds(2.0);
    }

    Camera* camera = nullptr;
    CameraFraming* framing = nullptr;
    CameraZoomController* zoom = nullptr;
    CameraMovementController* movement = nullptr;
};

TEST_P(MarketOnScreenTest, TheStartShowsTheFruitShopAndTheCheckout) {
    const MarketVisualModel& market = *View()._currentViewModel;
    for (const char* zone : {"FRUIT", "CHECKOUT1"}) {
        ASSERT_NE(market.Find(zone), nullptr) << zone;
        EXPECT_TRUE(OnScreen(market.Find(zone)->position())) << zone;
    }
    EXPECT_GT(zoom->CurrentZoomFactor, 0.0f) << "the start is closer than the farthest zoom";
}

// The tips a new game shows in its first seconds (the fruit shop's upgrade, the lot's, the office's gems, the
// coins of the vending machines and the fee booth) stand whole on the screen and clear of the HUD.
TEST_P(MarketOnScreenTest, TheStartShowsEveryTipWholeAndClearOfTheHud) {
    Seconds(5.0);
    LayoutRules rules;
    rules.worldCanvases = {"PopTipsCanvas", "WorldBarsCanvas"};
    rules.tipsClearOfInterface = true;
    EstimatedTextMeasurer measurer;
    std::vector<LayoutFinding> tipFindings;
    for (const LayoutFinding& finding : LayoutChecker(measurer, rules).Check(engine->scene())) {
        if (finding.path.rfind("PopTipsCanvas", 0) == 0) tipFindings.push_back(finding);
    }
    EXPECT_TRUE(tipFindings.empty()) << LayoutChecker::Describe(tipFindings);
    const GameObject* tips = engine->scene().FindRoot("PopTipsCanvas");
    ASSERT_NE(tips, nullptr);
    int shown = 0;
    for (const Transform* tip : tips->transform().Find("PopTips")->children())
        shown += tip->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GE(shown, 4) << "the start shows the tips it has to show";
}

TEST_P(MarketOnScreenTest, FullyZoomedOutTheWholeBuiltMarketIsOnScreen) {
    zoom->SetZoom(0.0f);
    DragFar(Vector3(1, 0, 1));
    for (const Vector3& corner : Corners(framing->builtArea))
        EXPECT_TRUE(OnScreen(corner)) << corner.x << ", " << corner.z;
    EXPECT_TRUE(OnScreen(View()._currentViewModel->Find("OFFICE")->position()));
    EXPECT_TRUE(OnScreen(View()._parkingVisualModel->transform()->position()));
}

TEST_P(MarketOnScreenTest, ADragNeverLeavesTheBuiltMarketAndItsMargin) {
    for (const float factor : {1.0f, 0.5f}) {
        zoom->SetZoom(factor);
        for (const Vector3& direction :
             {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            DragFar(direction);
            ExpectViewOverTheBuiltMarket(std::to_string(factor));
        }
    }
}

TEST_P(MarketOnScreenTest, AJumpBeyondTheBoundsIsKeptAMomentThenGlidesBack) {
    // Far beyond the bounds, and well inside the ground the camera looks for under the screen's centre.
    const Vector3 far(0.0f, 0.0f, 150.0f);
    CameraMovementController::MoveCamera(far, 0.0f);
    Frames(2);
    EXPECT_NEAR(movement->GroundPointUnderScreenCenter().z, far.z, 0.1f)
        << "the jump itself is not held back";
    Seconds(4.0);
    ExpectViewOverTheBuiltMarket("after the jump");
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, MarketOnScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; });

class MarketGrowthOnScreenTest : public WholeGameFixture {};

TEST_F(MarketGrowthOnScreenTest, TheBoundsFollowTheMarketAsItGrows) {
    Open();
    Frames(3);
    const CameraFraming& framing = *engine->scene().FindRoot("CameraControl")->GetComponent<CameraFraming>();
    const CameraFraming::GroundRect before = framing.builtArea;
    for (int shop = 0; shop < 2; ++shop) {
        View().ModifyMoney(1e12);
        View().BuildNextShop();
        Seconds(5.0);
    }
    ASSERT_EQ(Save().evolution, 2);
    EXPECT_GT(framing.builtArea.max.y, before.max.y + 5.0f) << "the bigger building reaches further north";
}

TEST_F(MarketGrowthOnScreenTest, TheEmployeesAtWorkCanGetBubbles) {
    Open();
    Frames(2);
    ASSERT_NE(EmojiCtrl::_instance, nullptr);
    EXPECT_GE(EmojiCtrl::_instance->allEmployee.size(), 2u) << "the fruit shop's clerk and the cashier";
    EmojiCtrl::_instance->StartEmoji(0);
    ASSERT_EQ(EmojiCtrl::_instance->temp1.size(), 1u);
    EXPECT_TRUE(EmojiCtrl::_instance->temp1[0]->activeSelf());
}

TEST_F(MarketGrowthOnScreenTest, TheMarketIsLitByAGreyAmbientLight) {
    Open();
    Frames(1);
    const auto& ambient = engine->Shared<RenderSettings>().ambientLight;
    ASSERT_TRUE(ambient.has_value());
    EXPECT_EQ(*ambient, Color(0.85f, 0.85f, 0.85f, 1.0f));
}

} // namespace
