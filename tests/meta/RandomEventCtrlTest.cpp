/*
 * Checks how mishaps are scheduled, how long they last and how they are ended. A table gives the
 * kinds their type, length, cost and debuff, and eventProg holds the running entries and the
 * seconds until the next draw. A time-based entry stores the moment it ends and is cleared by a
 * once-a-second tick; a count-based one stores the actions left, which EventCdDown lowers. The
 * popup can end an event sooner, for money or a video. The tests choose a table, load a state
 * through InitList, and then watch the entries and the multiplier from CheckDebuff.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "meta/GameSDK.h"
#include "meta/RandomEventCtrl.h"
#include "meta/RandomEventEffect.h"
#include "meta/TutorialController.h"
#include "world/EmojiCtrl.h"

namespace {

constexpr int kTime = RandomEventCtrl::kTimeBased;
constexpr int kCount = RandomEventCtrl::kCountBased;

// One row of the event table. `cd` is in seconds or actions, depending on `type`. `debuff` is
// added to 1 to give the multiplier, so -0.3 leaves 0.7 and -1 leaves 0. `cost` is multiplied by
// the last income to give the price of the money solution.
struct Kind {
    int type;
    int cd;
    float debuff;
    int cost;
};

// The six kinds: accident, rain, mice, vending error, grumbling employees, rotten fruit.
const std::vector<Kind> kSixKinds = {
    {kTime, 30, -1.0f, 5}, {kTime, 40, -0.5f, 10}, {kTime, 20, -0.3f, 3},
    {kCount, 3, -0.5f, 4}, {kTime, 50, -0.2f, 6},  {kCount, 2, -0.4f, 8},
};

// A row's place in the list is its kind. The id written here is one higher, while the entries in
// eventProg carry the zero-based kind.
std::string Events(const std::vector<Kind>& kinds) {
    Json data = Json::array();
    for (size_t i = 0; i < kinds.size(); ++i) {
        data.push_back({{"id", i + 1},
                        {"info", "mishap"},
                        {"cost", kinds[i].cost},
                        {"solution", "fix"},
                        {"type", kinds[i].type},
                        {"cd", kinds[i].cd},
                        {"debuff", kinds[i].debuff}});
    }
    return Json{{"data", data}}.dump(2);
}

class RandomEventCtrlTest : public MetaFixture {
protected:
    RandomEventCtrlTest() {
        Build();
        events = Make<RandomEventCtrl>("Events");
        events->content = Badge(false);
        Use(kSixKinds);
    }
    // Call this before InitList, which checks the loaded entries against the table.
    void Use(const std::vector<Kind>& kinds) { events->dataTxt = Table("events", Events(kinds)); }

    // A saved game with one unsolved event of `kind`, ending in `cd` seconds or actions.
    void StartWith(int kind, int cd, bool complete = false) {
        EventProgress progress;
        const bool timed = kSixKinds[static_cast<size_t>(kind)].type == kTime;
        // A timed entry gets the absolute time of its end, a counted one the bare number of
        // actions. The type is read from kSixKinds, so this helper fits only tests that keep that
        // table.
        progress.data.push_back({kind, std::to_string(kind) + "_1", timed ? Now() + cd : cd, complete});
        events->InitList(progress);
    }
    const std::vector<EachEvent>& Entries() const { return events->eventProg.data; }

    RandomEventCtrl* events = nullptr;
};

class EventKindTest : public RandomEventCtrlTest, public ::testing::WithParamInterface<int> {};

TEST_P(EventKindTest, AnActiveEventSetsOnlyItsKindsMultiplierUntilItRunsOut) {
    const int kind = GetParam();
    const Kind& data = kSixKinds[static_cast<size_t>(kind)];
    StartWith(kind, data.cd);
    for (int other = 0; other < 6; ++other) {
        EXPECT_FLOAT_EQ(events->CheckDebuff(other), other == kind ? 1.0f + data.debuff : 1.0f) << other;
    }
    if (data.type == kTime) {
        // Checks 1.5 s before the end, then 1.5 s after it, which leaves room for the late tick.
        Seconds(data.cd - 1.5);
        EXPECT_FLOAT_EQ(events->CheckDebuff(kind), 1.0f + data.debuff);
        // The once-a-second tick that clears it comes a frame late each second.
        Seconds(3.0);
    } else {
        // The argument is the kind whose action took place, and it need not be the kind of the
        // running entry: the vending machine's action also counts down rotten fruit. The loop
        // stops one action short, so a `cd` of 3 takes two actions here and has 1 left.
        for (int action = 1; action < data.cd; ++action)
            events->EventCdDown(RandomEventCtrl::kVendingMachineError);
        EXPECT_FLOAT_EQ(events->CheckDebuff(kind), 1.0f + data.debuff);
        events->EventCdDown(RandomEventCtrl::kMouse);
        EXPECT_EQ(Entries().front().cd, 1) << "only a count-based kind's action counts";
        events->EventCdDown(RandomEventCtrl::kVendingMachineError);
    }
    EXPECT_FLOAT_EQ(events->CheckDebuff(kind), 1.0f);
    EXPECT_TRUE(Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(SixKinds, EventKindTest, ::testing::Range(0, 6));

TEST_F(RandomEventCtrlTest, AnEventComesAfterNinetySecondsAndTheNextNinetyAfterThePopupCloses) {
    // One kind makes the draw certain, and its 1000 s outlast the test, so only the schedule can
    // change the list.
    Use({{kTime, 1000, -0.5f, 1}});
    events->InitList(EventProgress{});
    // Ninety ticks; each comes a frame after its second.
    Seconds(88.0);
    EXPECT_TRUE(Entries().empty());
    Seconds(4.0);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_TRUE(events->IsShowing());
    EXPECT_TRUE(events->content->activeSelf());
    EXPECT_EQ(events->currentEventTID, Entries().front().tid);
    // -1 means that the schedule is halted while the popup is open; HideContent sets the full wait
    // again.
    EXPECT_EQ(events->eventProg.executeCd, -1);

    const EachEvent first = Entries().front();
    Seconds(100.0);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries().front(), first) << "nothing is drawn while the popup shows";
    events->HideContent();
    EXPECT_EQ(events->eventProg.executeCd, RandomEventCtrl::kNextEventSeconds);
    EXPECT_FALSE(events->content->activeSelf());
}

TEST_F(RandomEventCtrlTest, NothingIsDrawnWhileTheTutorialRuns) {
    // The presence of the component is enough for the tutorial to count as running.
    Make<TutorialController>("Tutorial");
    events->InitList(EventProgress{});
    Seconds(100.0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(events->eventProg.executeCd, RandomEventCtrl::kNextEventSeconds) << "the schedule stands still";
}

// expectedCdFromNow is measured from the start of the test for a timed kind and is the plain
// action count for a counted one.
struct DrawCase {
    const char* name;
    int type;
    // The entry before the draw: none, running, or solved.
    bool existing;
    bool complete;
    int expectedCdFromNow;
};

class EventDrawTest : public RandomEventCtrlTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(EventDrawTest, DrawingAKindLengthensARunningEventOrRestartsASolvedOne) {
    const DrawCase& c = GetParam();
    constexpr int kDuration = 500;
    Use({{c.type, kDuration, -0.5f, 1}});
    EventProgress progress;
    // The first tick, one second in, makes the draw. A new or solved timed event therefore ends at
    // 1 + 500 = 501 s from the start. A running one is extended from its own end and not from the
    // tick, which gives 500 + 500 = 1000; a running counted one likewise goes from 500 to 1000
    // actions.
    progress.executeCd = 1;
    const int start = Now();
    const int cd = c.type == kTime ? start + kDuration : kDuration;
    if (c.existing) progress.data.push_back({0, "0_7", cd, c.complete});
    events->InitList(progress);
    Seconds(1.01);

    ASSERT_EQ(Entries().size(), 1u) << "at most one entry per kind";
    const EachEvent& entry = Entries().front();
    EXPECT_FALSE(entry.complete);
    EXPECT_EQ(entry.cd - (c.type == kTime ? start : 0), c.expectedCdFromNow);
    if (c.existing) {
        // Even a solved entry that starts again keeps its tid, so the draw changes the old entry
        // and does not add a second one.
        EXPECT_EQ(entry.tid, "0_7");
    }
    EXPECT_EQ(events->currentEventTID, entry.tid);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventDrawTest,
                         ::testing::Values(DrawCase{"NewTimed", kTime, false, false, 500 + 1},
                                           DrawCase{"RunningTimed", kTime, true, false, 1000},
                                           DrawCase{"SolvedTimed", kTime, true, true, 500 + 1},
                                           DrawCase{"NewCounted", kCount, false, false, 500},
                                           DrawCase{"RunningCounted", kCount, true, false, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RandomEventCtrlTest, TheMoneySolutionCostsIncomeTimesCostAndNeedsTheMoney) {
    save().lastIncome = 30.0;
    save().money = 100.0;
    StartWith(RandomEventCtrl::kMouse, 20);
    events->ShowContent();
    // The mouse kind costs 3 times the income of 30. With 89 the click must change neither the
    // money nor the entry; with 100 it leaves 10.
    EXPECT_DOUBLE_EQ(events->SolvePrice(), 90.0);
    save().money = 89.0;
    EXPECT_FALSE(events->CanPayMoney());
    events->ClickMoney();
    EXPECT_DOUBLE_EQ(save().money, 89.0);
    EXPECT_EQ(Entries().size(), 1u);

    save().money = 100.0;
    events->ClickMoney();
    EXPECT_DOUBLE_EQ(save().money, 10.0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(events->IsShowing());
    EXPECT_EQ(events->CheckDebuff(RandomEventCtrl::kMouse), 1.0f);
}

TEST_F(RandomEventCtrlTest, WithoutIncomeTheMoneySolutionIsFree) {
    save().lastIncome = 0.0;
    save().money = 0.0;
    StartWith(RandomEventCtrl::kCarAccident, 20);
    events->ShowContent();
    // The price is 5 times 0, and having exactly the price is enough, so an empty purse can pay.
    EXPECT_TRUE(events->CanPayMoney());
    events->ClickMoney();
    EXPECT_TRUE(Entries().empty());
}

TEST_F(RandomEventCtrlTest, BoughtOffRainStaysOnScreenButNoLongerSlowsUntilItsTimeIsUp) {
    for (int kind : {RandomEventCtrl::kRain, RandomEventCtrl::kGrumblingEmployees}) {
        StartWith(kind, 10);
        // The first argument is the place in the entry list, not the kind; the only entry is at 0.
        // For these two kinds a timed entry is kept and marked complete, while other kinds lose
        // theirs at once.
        events->RemoveDebuff(0, true);
        ASSERT_EQ(Entries().size(), 1u) << kind;
        EXPECT_TRUE(Entries().front().complete);
        EXPECT_FLOAT_EQ(events->CheckDebuff(kind), 1.0f);
        Seconds(11.0);
        EXPECT_TRUE(Entries().empty()) << kind;
    }
}

TEST_F(RandomEventCtrlTest, ABoughtOffCountedRainEndsAtOnce) {
    std::vector<Kind> kinds = kSixKinds;
    kinds[RandomEventCtrl::kRain] = {kCount, 4, -0.5f, 1};
    Use(kinds);
    // The state is built by hand because StartWith would read rain as timed from kSixKinds and
    // store an end time instead of 4 actions.
    EventProgress progress;
    progress.data.push_back({RandomEventCtrl::kRain, "1_1", 4, false});
    events->InitList(progress);
    events->RemoveDebuff(0, true);
    EXPECT_TRUE(Entries().empty()) << "a solved counted event never counts down, so it cannot stay";
    EXPECT_FLOAT_EQ(events->CheckDebuff(RandomEventCtrl::kRain), 1.0f);
}

TEST_F(RandomEventCtrlTest, AnEventEndingWhileShownClosesThePopup) {
    StartWith(RandomEventCtrl::kMouse, 3);
    // The popup is tied to an entry through its tid. When the tick removes that entry, the popup
    // has to close with it.
    events->currentEventTID = Entries().front().tid;
    events->ShowContent();
    Seconds(4.0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(events->IsShowing());
}

TEST_F(RandomEventCtrlTest, ACountedEventCountedDownWhileShownClosesThePopupAndTheNextOneComes) {
    // Every kind counted, so that whichever is drawn, the vending machine's actions count it down.
    Use(std::vector<Kind>(RandomEventCtrl::kVendingMachineError + 1, {kCount, 2, -0.5f, 1}));
    events->InitList(EventProgress{});
    Seconds(92.0);
    ASSERT_TRUE(events->IsShowing());
    events->EventCdDown(RandomEventCtrl::kVendingMachineError);
    events->EventCdDown(RandomEventCtrl::kVendingMachineError);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(events->IsShowing());
    EXPECT_FALSE(events->content->activeSelf());
    // Closing through the countdown must set the schedule going again, just as HideContent does,
    // or the second wait of 92 s would bring no event.
    EXPECT_EQ(events->eventProg.executeCd, RandomEventCtrl::kNextEventSeconds);
    Seconds(92.0);
    EXPECT_EQ(Entries().size(), 1u) << "the schedule goes on after a counted event ends";
    EXPECT_TRUE(events->IsShowing());
}

TEST_F(RandomEventCtrlTest, GrumblingEmployeesShowAngryBubblesThenHappyOnesOnceBoughtOff) {
    auto* emoji = Make<EmojiCtrl>("Bubbles");
    Make<RandomEventEffect>("Effects");
    StartWith(RandomEventCtrl::kGrumblingEmployees, 20);
    // Nothing tells the effects about the loaded event; they find it by themselves in this time.
    Seconds(1.5);
    EXPECT_TRUE(emoji->isShow) << "a saved event shows again after loading";
    EXPECT_EQ(emoji->emojiType, 0);
    events->RemoveDebuff(0, true);
    EXPECT_TRUE(emoji->isShow);
    EXPECT_EQ(emoji->emojiType, 1) << "cheered up";
    Seconds(21.0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(emoji->isShow) << "the bubbles stop with the event";
}

class EventVideoTest : public RandomEventCtrlTest {
protected:
    // ClickVideo asks for its video through the bridge, so one has to be in the scene.
    EventVideoTest() { sdk = Make<GameSDK>("GameSDK"); }
    GameSDK* sdk = nullptr;
};

TEST_F(EventVideoTest, AWatchedVideoSolvesTheEventItWasAskedFor) {
    StartWith(RandomEventCtrl::kMouse, 20);
    events->ShowContent();
    host->SetAnswers({HeadlessHost::Answers::Mode::Never, 0.0f});
    events->ClickVideo();
    EXPECT_EQ(Entries().size(), 1u) << "no video, no change";

    host->SetAnswers({HeadlessHost::Answers::Mode::Delayed, 5.0f});
    // The answer is due 5 s from here. The mouse event is solved after 3 s and the rotten fruit
    // begins, so the answer arrives at a popup and a list that have changed. The fruit is
    // count-based, so passing time cannot remove it and only a wrongly credited video could.
    events->ClickVideo();
    Seconds(3.0);
    // Meanwhile the popup's event was solved with money and another one began.
    events->ClickMoney();
    StartWith(RandomEventCtrl::kRottenFruit, 2);
    Seconds(3.0);
    ASSERT_EQ(Entries().size(), 1u) << "the late video must not solve a different event";
    EXPECT_EQ(Entries().front().id, RandomEventCtrl::kRottenFruit);

    host->SetAnswers({HeadlessHost::Answers::Mode::AtOnce, 0.0f});
    events->ShowContent();
    events->ClickVideo();
    EXPECT_TRUE(Entries().empty());
    EXPECT_FALSE(events->IsShowing());
}

TEST_F(RandomEventCtrlTest, ASavedStateIsRepairedWhenLoaded) {
    EventProgress progress;
    progress.executeCd = -1;
    // The table knows kinds 0 to 5, so the entries with 9 and -1 go, and the mouse entry keeps its
    // tid.
    progress.data = {
        {RandomEventCtrl::kMouse, "2_5", Now() + 100, false}, {9, "9_5", 3, false}, {-1, "", -1, false}};
    events->InitList(progress);
    ASSERT_EQ(Entries().size(), 1u) << "kinds the table does not have are dropped";
    EXPECT_EQ(Entries().front().tid, "2_5");
    EXPECT_EQ(events->eventProg.executeCd, RandomEventCtrl::kNextEventSeconds)
        << "saved while the popup was open: the next event waits its full time";
}

TEST_F(RandomEventCtrlTest, ASavedTimedEventThatEndedWhileClosedEndsAtTheFirstTick) {
    EventProgress progress;
    progress.data = {{RandomEventCtrl::kRain, "1_5", Now() - 100, false}};
    events->InitList(progress);
    // The multiplier is already 1 although the entry is still listed: CheckDebuff goes by the end
    // time and does not wait for the tick to erase it.
    EXPECT_FLOAT_EQ(events->CheckDebuff(RandomEventCtrl::kRain), 1.0f);
    Seconds(1.1);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(RandomEventCtrlTest, WithoutATableNoEventIsDrawn) {
    events->dataTxt = "data/no_such_table";
    events->InitList(EventProgress{});
    // Goes beyond the 90 s after which a draw would be due. A kind without a row has the neutral
    // multiplier 1.
    Seconds(95.0);
    EXPECT_TRUE(Entries().empty());
    EXPECT_FLOAT_EQ(events->CheckDebuff(RandomEventCtrl::kRain), 1.0f);
}

} // namespace
