/*
 * Moves money, the free-gems cooldown and the money sources, then checks where the three side tags
 * slide to, which icons they carry and where a tap sends the camera. A tag's x tells how many
 * items it shows, and its y tells its row under the parking tag. The controller learns of changes
 * through CheckMoney, CheckOffice and SetMoneyState, so a test changes the state first and then
 * calls the matching one. The slides take time, so most checks wait a second before reading a
 * position.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/MarketFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/CameraMovementController.h"
#include "world/CameraZoomController.h"
#include "world/QuickJumpController.h"

namespace {

// The tags over the small market of the economy tests; the research of the lot costs 100 and the meat shop
// 500.
class QuickJumpControllerTest : public MarketFixture {
protected:
    static constexpr float kHidden = -335.0f;
    static constexpr float kOneItem = -190.0f;
    static constexpr float kTwoItems = -73.0f;
    static constexpr float kParkingY = 300.0f;
    // Enough for the research at 100 but short of the meat shop at 500; kBuildMoney covers either.
    static constexpr double kResearchMoney = 150.0;
    static constexpr double kBuildMoney = 1000.0;

    QuickJumpControllerTest() {
        // BuffCd is static and outlives the fixture, so it is reset here and again in the
        // destructor to keep one test's cooldown out of the next.
        GamePlaySytem::BuffCd = CDTime{};
        Build();
        tagsObject = engine->scene().CreateObject("QuickJump");
        // Stays inactive until StartWith, which lets each test choose its money and cooldown
        // before the controller starts.
        tagsObject->SetActive(false);
        jump = tagsObject->AddComponent<QuickJumpController>();
        jump->parkingTag = MakeTag("ParkingTag", kParkingY);
        jump->officeTag = MakeTag("OfficeTag", 0.0f);
        jump->moneyTag = MakeTag("MoneyTag", 0.0f);
        for (const char* name : {"Icon1", "Icon2"})
            jump->officeIcon.push_back(
                engine->scene().CreateObject(name, &tagsObject->transform())->AddComponent<Image>());
        // The order matters: entry 0 is the free-gems icon and entry 1 the build icon.
        jump->img_icon = {"icon_free_gems", "icon_build"};
    }
    ~QuickJumpControllerTest() override { GamePlaySytem::BuffCd = CDTime{}; }

    RectTransform* MakeTag(const std::string& name, float y) {
        auto* rect =
            engine->scene().CreateObject(name, &tagsObject->transform())->AddComponent<RectTransform>();
        rect->anchoredPosition = Vector2(0.0f, y);
        return rect;
    }
    // A cooldown end of 0 has already passed; Now() + 3600 lies an hour ahead, far beyond the
    // length of a test.
    void SetFreeGemsReady(bool ready) { GamePlaySytem::BuffCd.officeFreeGemsCD = ready ? 0 : Now() + 3600; }
    void StartWith(double money, bool freeGems) {
        save().money = money;
        SetFreeGemsReady(freeGems);
        tagsObject->SetActive(true);
        Frames(1);
    }
    // Writes the save as well as sending the notice, so the controller finds the same amount
    // whichever of the two it reads.
    void Notice(double money) {
        save().money = money;
        jump->CheckMoney(money);
    }
    float X(const RectTransform* tag) const { return tag->anchoredPosition.x; }
    float Y(const RectTransform* tag) const { return tag->anchoredPosition.y; }
    std::string Icon(int slot) const { return jump->officeIcon[static_cast<size_t>(slot)]->sprite; }

    GameObject* tagsObject = nullptr;
    QuickJumpController* jump = nullptr;
};

TEST_F(QuickJumpControllerTest, TagsStartInTheirPlacesWhenNothingIsAffordable) {
    StartWith(0.0, false);
    Seconds(1.0);
    // The parking tag shows one item even without money, while the other two are off screen.
    EXPECT_EQ(X(jump->parkingTag), kOneItem);
    EXPECT_EQ(X(jump->officeTag), kHidden);
    EXPECT_EQ(X(jump->moneyTag), kHidden);
    EXPECT_EQ(Y(jump->parkingTag), kParkingY);
    EXPECT_EQ(Y(jump->officeTag), 0.0f);
}

TEST_F(QuickJumpControllerTest, TagsFollowWhatThePlayerCanAfford) {
    StartWith(0.0, false);
    struct Case {
        double money;
        bool freeGems;
        float parkingX;
        float officeX;
        std::string firstIcon;
        std::string secondIcon;
    };
    // With 150 and gems ready, research adds the parking tag's second item, and the office shows
    // gems alone because 500 is out of reach. With 1000 and no gems, the build icon takes slot 0;
    // with both, gems come first and build moves to slot 1. The last row checks that everything
    // goes back.
    const Case cases[] = {
        {kResearchMoney, true, kTwoItems, kOneItem, "icon_free_gems", ""},
        {kBuildMoney, false, kTwoItems, kOneItem, "icon_build", ""},
        {kBuildMoney, true, kTwoItems, kTwoItems, "icon_free_gems", "icon_build"},
        {0.0, false, kOneItem, kHidden, "", ""},
    };
    for (const Case& c : cases) {
        // Cleared so that an icon left by the previous case cannot satisfy this one.
        for (Image* icon : jump->officeIcon)
            icon->sprite.clear();
        // The cooldown changes before the notice, since the notice is what makes the office tag
        // look at it again.
        SetFreeGemsReady(c.freeGems);
        Notice(c.money);
        Seconds(1.0);
        SCOPED_TRACE(c.money);
        EXPECT_EQ(X(jump->parkingTag), c.parkingX);
        EXPECT_EQ(X(jump->officeTag), c.officeX);
        EXPECT_EQ(Icon(0), c.firstIcon);
        EXPECT_EQ(Icon(1), c.secondIcon);
    }
}

TEST_F(QuickJumpControllerTest, ShowingTagsStackUnderTheParkingTag) {
    StartWith(0.0, true);
    Seconds(1.0);
    EXPECT_EQ(X(jump->officeTag), kOneItem);
    // Rows are 140 apart: the office tag lands at 300 - 140 = 160 and the money tag, one row
    // lower, at 20.
    EXPECT_EQ(Y(jump->officeTag), kParkingY - 140.0f);

    jump->SetMoneyState(QuickJumpController::kVendingMachine, true);
    Seconds(1.0);
    EXPECT_EQ(X(jump->moneyTag), kOneItem);
    EXPECT_EQ(Y(jump->moneyTag), kParkingY - 280.0f);

    // The office tag leaves; the money tag moves up into its row.
    SetFreeGemsReady(false);
    // A cooldown change sends no notice of its own, so the check is asked for directly.
    jump->CheckOffice();
    Seconds(1.0);
    EXPECT_EQ(X(jump->officeTag), kHidden);
    EXPECT_EQ(Y(jump->moneyTag), kParkingY - 140.0f);

    // Only when neither source has money ready does the money tag leave.
    jump->SetMoneyState(QuickJumpController::kParkingFee, true);
    jump->SetMoneyState(QuickJumpController::kVendingMachine, false);
    Seconds(1.0);
    EXPECT_EQ(X(jump->moneyTag), kOneItem);
    jump->SetMoneyState(QuickJumpController::kParkingFee, false);
    Seconds(1.0);
    EXPECT_EQ(X(jump->moneyTag), kHidden);
}

TEST_F(QuickJumpControllerTest, AStreamOfMoneyNoticesDoesNotHoldATagBack) {
    StartWith(0.0, false);
    // A payment every frame, as a busy market sends them.
    for (int frame = 0; frame < 36; ++frame) {
        // The amount runs from 150 to 185, which leaves the tag's target unchanged. A slide that
        // began again with each notice would not have arrived when the loop ends, and no extra
        // time is given.
        Notice(kResearchMoney + frame);
        Frames(1);
    }
    EXPECT_EQ(X(jump->parkingTag), kTwoItems);
}

TEST_F(QuickJumpControllerTest, TagTapsJumpTheCameraToWhatTheyShow) {
    GameObject* ground = engine->scene().CreateObject("GroundColldier");
    // The box is 0.1 thick and centred at -0.05, so its top lies at height 0, the plane that
    // viewed() measures on.
    ground->transform().localPosition = Vector3(0.0f, -0.05f, 0.0f);
    ground->AddComponent<BoxCollider>()->size = Vector3(400.0f, 0.1f, 400.0f);
    GameObject* cameraObject = engine->scene().CreateObject("MainCamera");
    cameraObject->transform().SetEulerAngles(Vector3(50.0f, 0.0f, 0.0f));
    cameraObject->transform().SetPosition(Vector3(0.0f, 30.0f, -5.0f));
    cameraObject->AddComponent<Camera>()->farClipPlane = 100.0f;
    cameraObject->AddComponent<CameraZoomController>();
    cameraObject->AddComponent<CameraMovementController>();
    ParkingVisualModel* parking = view->_parkingVisualModel;
    parking->_parkingCountDisplayer = &engine->scene().CreateObject("ParkingCountDisplayer")->transform();
    parking->_parkingCountDisplayer->localPosition = Vector3(-8.0f, 2.0f, 4.0f);
    parking->_parkingManager = &engine->scene().CreateObject("ParkingManager")->transform();
    parking->_parkingManager->localPosition = Vector3(12.0f, 0.0f, 2.0f);
    StartWith(0.0, false);
    // Follows the view direction down to height 0 and returns world x and z, so viewed().y is a z
    // coordinate. From height 30 at a 50 degree tilt the distance is 30 / 0.766, about 39, well
    // inside the far plane of 100.
    const auto viewed = [cameraObject] {
        const Transform& view = cameraObject->transform();
        const Vector3 point = view.position() - view.forward() * (view.position().y / view.forward().y);
        return Vector2(point.x, point.z);
    };
    constexpr float kTolerance = 1e-3f;

    jump->OnParkingTagClick();
    Seconds(QuickJumpController::kJumpSeconds);
    // The count displayer stands at height 2, yet the view centres on the ground point under it:
    // the jump goes by x and z.
    EXPECT_NEAR(viewed().x, -8.0f, kTolerance);
    EXPECT_NEAR(viewed().y, 4.0f, kTolerance);

    // With no money waiting the money tag goes nowhere; with the fee ready it goes to the booth.
    jump->OnMoneyTagClick();
    // Waits a full jump, so that a wrongly started one would have moved the view by now.
    Seconds(QuickJumpController::kJumpSeconds);
    EXPECT_NEAR(viewed().x, -8.0f, kTolerance);
    jump->SetMoneyState(QuickJumpController::kParkingFee, true);
    jump->OnMoneyTagClick();
    Seconds(QuickJumpController::kJumpSeconds);
    EXPECT_NEAR(viewed().x, 12.0f, kTolerance);
    EXPECT_NEAR(viewed().y, 2.0f, kTolerance);
}

} // namespace
