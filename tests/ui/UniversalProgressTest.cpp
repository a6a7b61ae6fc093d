/*
 * Starts timed progress bars for scene objects and checks that a finished bar is reused and that a
 * bar whose object is destroyed ends without running its action. Entries in datas keep their
 * place, so the test follows the bars by index.
 */
#include <gtest/gtest.h>

#include "MenuSystemFixture.h"
#include "ui/UniversalProgress.h"

namespace {

class UniversalProgressTest : public MenuSystemFixture {
protected:
    UniversalProgressTest() {
        GameObject* holder = MakeElement(canvas, "TimedRewards", Vector2(0.0f), Vector2(1080.0f, 1920.0f));
        bars = holder->AddComponent<UniversalProgress>();
        bars->_rectT = holder->GetComponent<RectTransform>();
        Frames(1);
    }
    UniversalProgress* bars = nullptr;
};

TEST_F(UniversalProgressTest, BarsArePooledAndABarWhoseObjectGoesEndsWithoutItsAction) {
    GameObject* machine = engine->scene().CreateObject("VendingMachine");
    GameObject* booth = engine->scene().CreateObject("FeeBooth");
    int machineDone = 0;
    int boothDone = 0;
    bars->StartProgress(machine, 1.0f, [&] { ++machineDone; });
    bars->StartProgress(booth, 2.0f, [&] { ++boothDone; });
    ASSERT_EQ(bars->datas.size(), 2u) << "two rewards at once take two bars";
    EXPECT_FLOAT_EQ(bars->datas[0].group->alpha, 1.0f);

    // 1.1 s finishes the 1 s bar in slot 0 and leaves the 2 s bar with 0.9 s to go.
    Seconds(1.1);
    EXPECT_EQ(machineDone, 1);
    EXPECT_FALSE(bars->datas[0].used);
    EXPECT_FLOAT_EQ(bars->datas[0].group->alpha, 0.0f);

    GameObject* third = engine->scene().CreateObject("Third");
    bars->StartProgress(third, 1.0f, [] {});
    EXPECT_EQ(bars->datas.size(), 2u) << "the finished bar is taken again";
    EXPECT_EQ(bars->datas[0].target, third);

    engine->scene().Destroy(booth);
    // This wait runs well past the booth's 2 s, so its action would have counted by now had the
    // bar lived on.
    Seconds(2.0);
    EXPECT_EQ(boothDone, 0) << "the booth went: its bar is hidden, its action never runs";
    EXPECT_FALSE(bars->datas[1].used);
}

} // namespace
