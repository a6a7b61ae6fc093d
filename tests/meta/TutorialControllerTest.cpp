/*
 * Drives the tutorial controller by clicks and requests and checks which marker is active, which
 * step is counted and what the preferences hold. A test stores its starting steps and runs one
 * frame, on which the controller takes them up and may show or correct a step. The level of the
 * MEAT zone decides whether the tutorial ends after step 14 or goes on through step 18. The main
 * steps and the hold-up, police and school guides count separately but share one showing state, so
 * a guide can hold back another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "core/MenuOpeners.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"

namespace {

class TutorialControllerTest : public MetaFixture {
protected:
    // Everything is wired before the first frame runs, because the controller may already activate
    // a marker on that frame.
    TutorialControllerTest() {
        Build();
        tutorial = Make<TutorialController>("Tutorial");
        tutorial->black_bg = Badge(false);
        for (auto* markers : {&tutorial->stepObjs, &tutorial->stepObjs2, &tutorial->policeStepObjs,
                              &tutorial->schoolStepObjs}) {
            // Steps count from 1 and the lists from 0, so step 14 sits at index 13. All four lists
            // get the full length, so a guide with fewer steps simply leaves its later markers
            // unused.
            for (int step = 1; step <= TutorialController::kLastStep; ++step)
                markers->push_back(Badge(false));
        }
        // Step 2's marker cuts a hole into the dimming overlay.
        engine->scene().CreateObject("Light_Hole", &Marker(2)->transform());
    }

    // Starts the tutorial with these stored steps.
    void StartAt(int step, int hold = 1, int police = 1, int school = 1) {
        // All four counters are written before the frame, since that is when the controller reads
        // them. A test that needs the meat shop at start-up must set its level before this call.
        prefs().SetInt(PrefKeys::TutComplete.name, step);
        prefs().SetInt(PrefKeys::HoldGuide.name, hold);
        prefs().SetInt(PrefKeys::PoliceGuide.name, police);
        prefs().SetInt(PrefKeys::SchoolGuide.name, school);
        Frames(1);
    }
    // Level 0 means not built. Indexing creates the MEAT entry if the save has none, so the test
    // needs no prepared zone.
    void SetMeatBuilt(bool built) { save().zones["MEAT"].level = built ? 1 : 0; }
    PreferenceStore& prefs() { return engine->preferences(); }
    // Reads the preferences and not the controller's own counter, so a step that was counted but
    // not stored makes a test fail.
    int StoredStep() { return prefs().GetInt(PrefKeys::TutComplete.name); }
    // Valid from step 1 up to kLastStep; step 0 would become a huge index through the cast.
    GameObject* Marker(int step) { return tutorial->stepObjs[static_cast<size_t>(step - 1)]; }
    bool Showing() const { return tutorial->IsShowing(); }

    TutorialController* tutorial = nullptr;
};

// Nothing is stored here, so this covers the defaults: each of the four counters starts at 1.
TEST_F(TutorialControllerTest, ANewPlayerSeesTheFirstStepAtStartUp) {
    Frames(1);
    EXPECT_EQ(tutorial->_step(), 1);
    EXPECT_EQ(tutorial->_stepHold(), 1);
    EXPECT_EQ(tutorial->_stepPolice(), 1);
    EXPECT_EQ(tutorial->_stepSchool(), 1);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Marker(1)->activeSelf());
    EXPECT_FALSE(tutorial->isGuideOver());
}

TEST_F(TutorialControllerTest, EachClickCountsItsStepStoresItAndShowsTheNext) {
    StartAt(1);
    tutorial->OnStepClick(1);
    EXPECT_EQ(tutorial->_step(), 2);
    EXPECT_EQ(StoredStep(), 2);
    EXPECT_FALSE(Marker(1)->activeSelf());
    EXPECT_TRUE(Marker(2)->activeSelf());
    EXPECT_TRUE(tutorial->black_bg->activeSelf()) << "step 2's marker wants the overlay";

    // Step 2 is current by now. A click counts only if it names the current step, so a second tap
    // on marker 1 cannot skip step 2.
    tutorial->OnStepClick(1);
    tutorial->OnStepClick(0);
    tutorial->OnStepClick(19);
    EXPECT_EQ(tutorial->_step(), 2) << "a stale or unknown marker counts nothing";

    tutorial->OnStepClick(2);
    EXPECT_TRUE(Marker(3)->activeSelf());
    EXPECT_FALSE(tutorial->black_bg->activeSelf());
}

TEST_F(TutorialControllerTest, RunGuideShowsOnlyTheCurrentStep) {
    StartAt(5);
    EXPECT_FALSE(Showing()) << "a menu step waits for its menu";
    // Step 5 is ClickUpgrade; asking for other steps must neither show their markers nor move the
    // counter.
    tutorial->RunGuide(GuideStep::ClickFreeGem);
    tutorial->RunGuide(GuideStep::Welcomes1);
    EXPECT_FALSE(Showing());
    tutorial->RunGuide(GuideStep::ClickUpgrade);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Marker(5)->activeSelf());
}

TEST_F(TutorialControllerTest, AStepInTheWorldWhoseObjectIsMissingShowsAtOnce) {
    StartAt(4);
    EXPECT_TRUE(Marker(4)->activeSelf()) << "with no fruit shop to aim at, the camera has nowhere to go";
    EXPECT_EQ(tutorial->cameraPos.count(GuideStep::ClickFruitModel), 0u);
}

TEST_F(TutorialControllerTest, CheckGuideRunsNowLaterOrNever) {
    StartAt(5);
    tutorial->CheckGuide(GuideStep::ClickUpgrade, -1.0f);
    Seconds(1.0);
    EXPECT_FALSE(Showing()) << "a negative delay does nothing";
    // The delay of 0.2 seconds has not passed right after the call, but has after the 0.25 seconds
    // simulated below.
    tutorial->CheckGuide(GuideStep::ClickUpgrade, 0.2f);
    EXPECT_FALSE(Showing());
    Seconds(0.25);
    EXPECT_TRUE(Showing());
}

TEST_F(TutorialControllerTest, AClickRunsItsRegisteredActionAfterTheStepIsCounted) {
    StartAt(5);
    int seenStep = 0;
    // The first callback would leave -1 behind, so the final 6 proves both that it was replaced
    // and that step 5 was counted before the callback ran.
    tutorial->SetCallback(GuideStep::ClickUpgrade, [&] { seenStep = -1; });
    tutorial->SetCallback(GuideStep::ClickUpgrade, [&] { seenStep = tutorial->_step(); });
    tutorial->RunGuide(GuideStep::ClickUpgrade);
    tutorial->OnStepClick(5);
    EXPECT_EQ(seenStep, 6) << "the last registration wins, and sees the counted step";
}

// One row: the stored step, whether the meat shop stands, and the expected answer of isGuideOver.
struct OverCase {
    int step;
    bool meatBuilt;
    bool over;
};

class TutorialOverTest : public TutorialControllerTest, public ::testing::WithParamInterface<OverCase> {};

// The end moves with the meat shop: step 15 is over without it but not with it, where only a step
// past 18 is.
TEST_P(TutorialOverTest, TheTutorialIsOverAfterStep14OrAfterStep18WithTheMeatShop) {
    const OverCase& c = GetParam();
    SetMeatBuilt(c.meatBuilt);
    StartAt(c.step);
    EXPECT_EQ(tutorial->isGuideOver(), c.over);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialOverTest,
                         ::testing::Values(OverCase{14, false, false}, OverCase{15, false, true},
                                           OverCase{40, false, true}, OverCase{14, true, false},
                                           OverCase{15, true, false}, OverCase{18, true, false},
                                           OverCase{19, true, true}));

TEST_F(TutorialControllerTest, TheMeatShopReopensTheTutorialForItsSecondPart) {
    StartAt(14);
    EXPECT_TRUE(Showing());
    // Counts to step 15, which ends the first part because the meat shop is not built yet.
    tutorial->OnStepClick(14);
    EXPECT_TRUE(tutorial->isGuideOver());
    EXPECT_FALSE(Showing());

    SetMeatBuilt(true);
    // The step is still 15; only the zone's level changed, so the answer is worked out from the
    // save at the time of asking and not remembered. Showing the step again takes the explicit
    // CheckLatterGuide call.
    EXPECT_FALSE(tutorial->isGuideOver());
    tutorial->CheckLatterGuide();
    EXPECT_TRUE(Showing());
    tutorial->OnStepClick(15);
    Seconds(0.25);
    tutorial->OnStepClick(16);
    tutorial->OnStepClick(17);
    EXPECT_TRUE(Marker(18)->activeSelf());
    tutorial->OnStepClick(18);
    EXPECT_TRUE(tutorial->isGuideOver());
    EXPECT_FALSE(Showing());
    // 19 is one past the last click, and storing it keeps the tutorial finished at the next start.
    EXPECT_EQ(StoredStep(), 19);
}

// Here the shop already stands when step 14 is clicked, so step 15 follows without a call to
// CheckLatterGuide.
TEST_F(TutorialControllerTest, AMeatShopBuiltBeforeTheFirstPartEndsLeadsStraightOn) {
    SetMeatBuilt(true);
    StartAt(14);
    tutorial->OnStepClick(14);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Marker(15)->activeSelf());
}

// One row: the step found in the preferences, the step the controller settles on, and whether a
// marker shows after the first frame.
struct ResumeCase {
    int stored;
    int resumed;
    bool shown;
};

class TutorialResumeTest : public TutorialControllerTest, public ::testing::WithParamInterface<ResumeCase> {};

// The meat shop is built for each row, so steps 15 to 18 still belong to the tutorial. The
// corrected step must also reach the preferences, or the next start would repeat the correction.
TEST_P(TutorialResumeTest, AStepNothingWouldShowAgainResumesAtOneThatDoes) {
    const ResumeCase& c = GetParam();
    SetMeatBuilt(true);
    StartAt(c.stored);
    EXPECT_EQ(tutorial->_step(), c.resumed);
    EXPECT_EQ(StoredStep(), c.resumed);
    EXPECT_EQ(Showing(), c.shown);
}

// Values below 1 become 1. Step 6 moves forward to 7 and 13 to 14, while 11 goes back to 9 and 16
// to 18 go back to 15. Steps 10 and 12 are kept but not shown at once, and 19 is already finished.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialResumeTest,
                         ::testing::Values(ResumeCase{0, 1, true}, ResumeCase{-5, 1, true},
                                           ResumeCase{6, 7, true}, ResumeCase{11, 9, true},
                                           ResumeCase{13, 14, true}, ResumeCase{16, 15, true},
                                           ResumeCase{17, 15, true}, ResumeCase{18, 15, true},
                                           ResumeCase{10, 10, false}, ResumeCase{12, 12, false},
                                           ResumeCase{19, 19, false}));

// One row: the stored step, the step resumed at, and the single menu action that clicking it must
// cause.
struct ResumedMenuCase {
    int stored;
    int resumed;
    const char* menu;
};

class TutorialResumedMenuTest : public TutorialControllerTest,
                                public ::testing::WithParamInterface<ResumedMenuCase> {};

// A resumed step must also lead on: the steps that open or close a menu do so through the interface.
TEST_P(TutorialResumedMenuTest, TheResumedStepOpensOrClosesItsMenu) {
    const ResumedMenuCase& c = GetParam();
    std::vector<std::string> menus;
    MenuOpeners& openers = engine->Shared<MenuOpeners>();
    openers.HideCurrentMenu = [&menus] { menus.push_back("close"); };
    openers.ShowOfficeManagerBuildings = [&menus] { menus.push_back("office buildings"); };
    openers.ShowPreminumResearchMenu = [&menus] { menus.push_back("premium research"); };
    SetMeatBuilt(true);
    StartAt(c.stored);
    ASSERT_EQ(tutorial->_step(), c.resumed);
    tutorial->OnStepClick(c.resumed);
    // Comparing the whole list also catches a second menu call, not just a wrong one.
    EXPECT_EQ(menus, (std::vector<std::string>{c.menu}));
    // The openers are shared through the engine, and their lambdas refer to the local vector, so
    // they are cleared before it goes out of scope.
    openers = MenuOpeners{};
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialResumedMenuTest,
                         ::testing::Values(ResumedMenuCase{11, 9, "office buildings"},
                                           ResumedMenuCase{16, 15, "premium research"}));

// Two clicks lead from step 12 to 14, yet the menu must be closed exactly once between them.
TEST_F(TutorialControllerTest, TheStepsThatSendThePlayerBackCloseTheMenu) {
    int closed = 0;
    engine->Shared<MenuOpeners>().HideCurrentMenu = [&closed] { ++closed; };
    StartAt(12);
    tutorial->OnStepClick(12);
    tutorial->OnStepClick(13);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tutorial->_step(), 14);
    engine->Shared<MenuOpeners>() = MenuOpeners{};
}

TEST_F(TutorialControllerTest, AGuideAskedForWhileOneShowsWaitsItsTurn) {
    StartAt(14);
    // Step 14 is showing, so both requests are stored as callbacks in guideQueue instead of
    // running.
    tutorial->AddGuideTrigger([this] { tutorial->ShowPoliceGuide(); });
    tutorial->AddGuideTrigger([this] { tutorial->ShowSchoolGuide(); });
    EXPECT_EQ(tutorial->guideQueue.size(), 2u);
    EXPECT_FALSE(tutorial->policeStepObjs[0]->activeSelf());

    // Without a meat shop this click ends the first part and frees the screen, so the first queued
    // guide starts and the second keeps waiting.
    tutorial->OnStepClick(14);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(tutorial->policeStepObjs[0]->activeSelf());
    EXPECT_FALSE(tutorial->schoolStepObjs[0]->activeSelf()) << "one guide at a time";

    tutorial->OnPoliceGuideClick(1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::PoliceGuide.name), 2);
    EXPECT_TRUE(tutorial->schoolStepObjs[0]->activeSelf());
    tutorial->OnSchoolGuideClick(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(tutorial->guideQueue.empty());
}

// The stored police step 2 means that guide was already seen, so its queued call shows nothing.
// The queue has to move on by itself then, as no click would come to release the school guide.
TEST_F(TutorialControllerTest, AQueuedGuideWithNothingLeftToShowLetsTheNextOneRun) {
    StartAt(14, 1, 2);
    tutorial->AddGuideTrigger([this] { tutorial->ShowPoliceGuide(); });
    tutorial->AddGuideTrigger([this] { tutorial->ShowSchoolGuide(); });
    tutorial->OnStepClick(14);
    EXPECT_TRUE(tutorial->schoolStepObjs[0]->activeSelf());
}

TEST_F(TutorialControllerTest, TheHoldUpGuideShowsItsTwoStepsOnceAndNeverOverAnotherGuide) {
    // Step 15 without a meat shop counts as over, so no main step occupies the screen.
    StartAt(15);
    tutorial->ShowPoliceGuide();
    tutorial->ShowHoldUpGuide(Vector3(0.0f));
    EXPECT_FALSE(tutorial->stepObjs2[0]->activeSelf()) << "not while another guide shows";
    tutorial->OnPoliceGuideClick(1);

    tutorial->ShowHoldUpGuide(Vector3(0.0f));
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(tutorial->stepObjs2[0]->activeSelf());
    // Step 1 of this guide is current, so a click on step 2 is ignored, as with the main steps.
    tutorial->OnHoldGuideClick(2);
    EXPECT_EQ(tutorial->_stepHold(), 1);
    tutorial->OnHoldGuideClick(1);
    EXPECT_TRUE(tutorial->stepObjs2[1]->activeSelf());
    tutorial->OnHoldGuideClick(2);
    EXPECT_FALSE(Showing());
    // 3 is one past the guide's two steps, which is why the later request shows nothing.
    EXPECT_EQ(prefs().GetInt(PrefKeys::HoldGuide.name), 3);

    tutorial->ShowHoldUpGuide(Vector3(0.0f));
    EXPECT_FALSE(Showing()) << "both steps were seen";
}

} // namespace
