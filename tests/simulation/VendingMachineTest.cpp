/*
 * Places one vending machine in the simulated shop, lets game time pass and checks when it can be
 * emptied and how much it pays. Each test sets the conditions the machine must meet at its first
 * frame, calls Machine(), then compares the view's money with the amount noted before. The
 * machine's readiness is read twice, from its own flag and from the tips object it switches on and
 * off.
 */
#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "meta/TutorialController.h"
#include "simulation/VendingMachineController.h"

namespace {

class VendingMachineTest : public PeopleFixture {
protected:
    VendingMachineTest() {
        Build();
        // A plain refill pays a fifth of this, 50 / 5 = 10, which is the amount the income tests
        // below build on.
        save().lastIncome = 50.0;
    }
    // The boost end time is static and outlives the fixture, so a boost left set here would carry
    // over into the next test.
    ~VendingMachineTest() override { GamePlaySytem::BuffCd.vendingMachineCD = 0; }

    VendingMachineController& Machine() {
        GameObject* object = engine->prefabs().Instantiate("supermarket/vending_machine_1", nullptr);
        auto* machine = object->GetComponent<VendingMachineController>();
        tips = engine->scene().CreateObject("VENDINGMACHINE_1");
        // The tips object is attached before the frame below runs, so the machine already has it
        // on its first update.
        machine->poptips = tips;
        Frames(1);
        return *machine;
    }
    GameObject* tips = nullptr;
};

TEST_F(VendingMachineTest, ItFillsUpInFifteenSecondsAndATapCollectsAFifthOfAMinutesIncome) {
    VendingMachineController& machine = Machine();
    EXPECT_FALSE(machine.canGet);
    EXPECT_FALSE(tips->activeSelf());
    const double before = view->money();
    // A tap while it refills does nothing.
    machine.GetReward();
    EXPECT_DOUBLE_EQ(view->money(), before);
    // 14.9 s and then 0.2 s bracket the 15 s refill by a tenth of a second on each side, so the
    // exact frame on which it fills does not matter.
    Seconds(14.9);
    EXPECT_FALSE(machine.canGet);
    Seconds(0.2);
    EXPECT_TRUE(machine.canGet);
    EXPECT_TRUE(tips->activeSelf());
    machine.GetReward();
    EXPECT_DOUBLE_EQ(machine.reward, 10.0);
    EXPECT_DOUBLE_EQ(view->money(), before + 10.0);
    EXPECT_FALSE(machine.canGet);
    EXPECT_FALSE(tips->activeSelf());
    EXPECT_FLOAT_EQ(machine.RefillLeft(), 15.0f);
}

TEST_F(VendingMachineTest, TheSchoolDoublesItAndTheBreakdownEventLowersIt) {
    VendingMachineController& machine = Machine();
    // An improvement of 1.0 adds the whole base once more: 10 becomes 20.
    game->_vendingImprove = 1.0f;
    Seconds(15.1);
    machine.GetReward();
    EXPECT_DOUBLE_EQ(machine.reward, 2.0 * 50.0 / 5.0);
    AttachRandomEventCtrl();
    StartTestEvent(RandomEventCtrl::kVendingMachineError);
    const float breakdown = game->_eventCtrl->CheckDebuff(RandomEventCtrl::kVendingMachineError);
    // With a factor of 1 the last check would pass even if the event had no effect.
    ASSERT_LT(breakdown, 1.0f);
    Seconds(15.1);
    machine.GetReward();
    EXPECT_DOUBLE_EQ(machine.reward, 20.0 * static_cast<double>(breakdown));
}

TEST_F(VendingMachineTest, WhileTheBoostRunsItCollectsByItselfEveryFifteenSeconds) {
    // This is an end time an hour ahead, far beyond the 30 s the test simulates.
    GamePlaySytem::BuffCd.vendingMachineCD = Now() + 3600;
    VendingMachineController& machine = Machine();
    const double before = view->money();
    Seconds(15.1);
    EXPECT_DOUBLE_EQ(view->money(), before + 10.0);
    EXPECT_FALSE(machine.canGet);
    EXPECT_FALSE(tips->activeSelf());
    // The first wait left 0.1 s over, so 15.0 s more makes 30.1 s in total and covers exactly two
    // refills.
    Seconds(15.0);
    EXPECT_DOUBLE_EQ(view->money(), before + 20.0);
}

TEST_F(VendingMachineTest, DuringTheTutorialItIsFullAndItsStepCollectsTen) {
    GameObject* object = engine->scene().CreateObject("Tutorial");
    object->SetActive(false);
    auto* tutorial = object->AddComponent<TutorialController>();
    ASSERT_FALSE(tutorial->isGuideOver());
    // The tutorial has to exist before the machine does, because the machine is expected to be
    // full right after its first frame.
    VendingMachineController& machine = Machine();
    EXPECT_TRUE(machine.canGet);
    EXPECT_TRUE(tips->activeSelf());
    const double before = view->money();
    // The key is checked first because a map's subscript would insert an empty callback for a
    // missing step.
    ASSERT_TRUE(tutorial->stepCallback.contains(GuideStep::ClickVending));
    tutorial->stepCallback[GuideStep::ClickVending]();
    EXPECT_DOUBLE_EQ(view->money(), before + VendingMachineController::kTutorialReward);
}

} // namespace
