#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "world/QuickJumpController.h"

namespace {

constexpr const char* kTags = "UI/MainColumn/MainMenu/QuickJump/";

// The quick-jump tags beside the main menu, tapped as a player taps them.
class QuickJumpPlayTest : public MenuFixture {
protected:
    QuickJumpPlayTest() {
        engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kFirstPartLastStep + 1);
    }

    QuickJumpController& Jump() { return *QuickJumpController::instance; }
    static float X(const RectTransform* tag) { return tag->anchoredPosition.x; }
    static float Y(const RectTransform* tag) { return tag->anchoredPosition.y; }
    // The ground under the middle of the screen.
    Vector3 LookedAt() {
        GameObject* control = engine->scene().FindRoot("CameraControl");
        return control->GetComponent<CameraMovementController>()->GroundPointUnderScreenCenter();
    }
    // Taps tag `name` where it shows its icon (the rest of it may lie off the edge) and lets the camera
    // travel.
    void TapTag(const std::string& name) {
        ASSERT_TRUE(TapElement(kTags + name));
        Seconds(QuickJumpController::kJumpSeconds + 0.3);
    }
    void ExpectLookingAt(const Transform* target) {
        ASSERT_NE(target, nullptr);
        const Vector3 ground = LookedAt();
        EXPECT_NEAR(ground.x, target->position().x, 0.2f);
        EXPECT_NEAR(ground.z, target->position().z, 0.2f);
    }
};

TEST_F(QuickJumpPlayTest, EachTagSlidesOutForWhatItShowsAndItsTapBringsTheCameraThere) {
    ASSERT_NE(QuickJumpController::instance, nullptr) << "the tags are on screen";
    const float parkingY = Y(Jump().parkingTag);
    const float hidden = Jump().tagPosX[0];
    const float one = Jump().tagPosX[1];

    // Nothing waits at the office or the booth: only the parking tag shows.
    GamePlaySytem::BuffCd.officeFreeGemsCD = GamePlaySytem::CurrentTime() + 3600;
    Jump().CheckOffice();
    Seconds(1.0);
    EXPECT_EQ(X(Jump().officeTag), hidden);
    EXPECT_EQ(X(Jump().moneyTag), hidden);
    TapTag("ParkingTag/Icon");
    ExpectLookingAt(View()._parkingVisualModel->_parkingCountDisplayer);

    // Free gems at the office: its tag comes out under the parking tag.
    GamePlaySytem::BuffCd.officeFreeGemsCD = 0;
    Jump().CheckOffice();
    Seconds(1.0);
    EXPECT_EQ(X(Jump().officeTag), one);
    EXPECT_FLOAT_EQ(Y(Jump().officeTag), parkingY - Jump().deltaY);
    TapTag("OfficeTag/Icon0");
    ExpectLookingAt(View().GetTransformForZone("OFFICE"));

    // The fee waits at the booth: the money tag stacks under the office tag, and leads there.
    Jump().SetMoneyState(QuickJumpController::kParkingFee, true);
    Seconds(1.0);
    EXPECT_EQ(X(Jump().moneyTag), one);
    EXPECT_FLOAT_EQ(Y(Jump().moneyTag), parkingY - 2 * Jump().deltaY);
    TapTag("MoneyTag/Icon");
    ExpectLookingAt(View()._parkingVisualModel->_parkingManager);

    // The gems taken: the office tag goes, and the money tag moves up into its row.
    GamePlaySytem::BuffCd.officeFreeGemsCD = GamePlaySytem::CurrentTime() + 3600;
    Jump().CheckOffice();
    Seconds(1.5);
    EXPECT_EQ(X(Jump().officeTag), hidden);
    EXPECT_FLOAT_EQ(Y(Jump().moneyTag), parkingY - Jump().deltaY);
}

} // namespace
