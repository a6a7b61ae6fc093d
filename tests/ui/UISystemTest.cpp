/*
 * Drives the menu system through showing, hiding and tapping back, and checks which menu is
 * current, visible and active at each stage. Showing a menu makes it current at once while its
 * animation needs time, so the tests look straight after a call and again after Seconds has let
 * the transition finish. One test ticks the show animation by hand to check its timing.
 */
#include <gtest/gtest.h>

#include "MenuSystemFixture.h"
#include "simulation/TaskQueue.h"

namespace {

class UISystemTest : public MenuSystemFixture {
protected:
    void QueueBackMenuTask() {
        // The task counts its own runs, so a test can tell whether a close released it; it is
        // queued anew for each close that is counted.
        TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [this] { ++backMenuTasks; });
    }
    int backMenuTasks = 0;
};

TEST_F(UISystemTest, OneMenuAtATimeTheNewOneClosingTheOpenOneAtOnce) {
    TestMenu* first = MakeMenu("First");
    TestMenu* second = MakeMenu("Second");

    menus->ShowMenu(first, MenusBackgroundController::Theme::Light);
    EXPECT_EQ(menus->CurrentMenu, first);
    Seconds(1.0);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->IsVisible);
    EXPECT_FALSE(menus->IsMenuTransitioning);
    EXPECT_EQ(first->subscriptions, 1);

    // The same menu again changes nothing.
    menus->ShowMenu(first, MenusBackgroundController::Theme::Light);
    EXPECT_EQ(first->subscriptions, 1);

    menus->ShowMenu(second, MenusBackgroundController::Theme::Light);
    // No frame has run since ShowMenu, so the old menu must be deactivated, unsubscribed and told
    // of its lost focus inside that call.
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "closed at once, without its animation";
    EXPECT_FALSE(first->IsSubscribedToEvents);
    EXPECT_EQ(first->focusLost, 1);
    EXPECT_EQ(menus->CurrentMenu, second);
    Seconds(1.0);
    EXPECT_FALSE(first->IsVisible);
    EXPECT_TRUE(second->IsVisible);
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(UISystemTest, ACloseDuringATransitionIsDroppedButItsTasksRun) {
    TestMenu* menu = MakeMenu("Menu");
    menus->ShowMenu(menu, MenusBackgroundController::Theme::Light);
    QueueBackMenuTask();
    // Three frames leave the opening animation unfinished, which is what makes the close below
    // arrive in mid-transition.
    Frames(3);
    menus->HideCurrentMenu();
    EXPECT_EQ(backMenuTasks, 1) << "the tasks run although the close was dropped";
    Seconds(1.0);
    EXPECT_EQ(menus->CurrentMenu, menu);
    EXPECT_TRUE(menu->IsVisible);

    // Two presses of the back button in quick succession close the menu once.
    QueueBackMenuTask();
    TapObject(menu->BackButton->gameObject());
    EXPECT_EQ(backMenuTasks, 2) << "the tasks run when the close starts";
    EXPECT_TRUE(menu->IsVisible) << "still animating out";
    // This second tap lands while the menu is animating out. It must neither start another close
    // nor bring the menu back.
    TapObject(menu->BackButton->gameObject());
    Seconds(1.0);
    EXPECT_EQ(menus->CurrentMenu, nullptr);
    EXPECT_FALSE(menu->IsVisible);
    EXPECT_FALSE(menu->gameObject()->activeSelf());

    // With no menu open nothing happens and the tasks wait.
    QueueBackMenuTask();
    menus->HideCurrentMenu();
    EXPECT_EQ(backMenuTasks, 2);
}

// A menu opened while another is still closing is the one on screen, and its back button closes it,
// whenever during the close it was opened.
TEST_F(UISystemTest, AMenuOpenedWhileAnotherClosesIsCurrentAndItsBackButtonWorks) {
    for (double openAfter : {0.0, 0.05, 0.15, 0.25, 0.29}) {
        SCOPED_TRACE(openAfter);
        TestMenu* first = MakeMenu("First");
        TestMenu* second = MakeMenu("Second");
        menus->ShowMenu(first, MenusBackgroundController::Theme::Light);
        Seconds(1.0);
        menus->HideCurrentMenu();
        Seconds(openAfter);
        menus->ShowMenu(second, MenusBackgroundController::Theme::Light);
        Seconds(1.0);
        EXPECT_EQ(menus->CurrentMenu, second);
        EXPECT_TRUE(second->IsVisible);
        EXPECT_TRUE(second->gameObject()->activeSelf());
        EXPECT_FALSE(menus->IsMenuTransitioning);

        TapObject(second->BackButton->gameObject());
        Seconds(1.0);
        EXPECT_EQ(menus->CurrentMenu, nullptr);
        EXPECT_FALSE(second->gameObject()->activeSelf());
        engine->scene().Destroy(first->gameObject());
        engine->scene().Destroy(second->gameObject());
        Frames(1);
    }
}

// A menu's show with six body groups over 0.2 s: the header takes one seventh, each group the rest,
// and the groups start 0.05 s apart from 0.05 s on.
TEST_F(UISystemTest, SixGroupsShareTheDurationAndStartOneAfterTheOther) {
    TestMenu* menu = MakeMenu("Menu", 6);
    const float step = 0.2f / 7.0f;
    Sequence& show = UIAnimations::ShowMenu(menu->header, menu->groups, 0.2f);
    menu->gameObject()->SetActive(true);
    // With seven shares of 0.2 s, step is about 0.0286 s. The sixth group starts at 0.05 + 5 *
    // 0.05 = 0.3 s and runs for 0.2 - 0.0286 = 0.1714 s, so the whole show lasts about 0.4714 s.
    EXPECT_NEAR(show.Duration(), 0.3 + (0.2 - step), 1e-4);

    auto& header = *menu->header;
    auto& last = *menu->groups.back();
    auto* lastRect = last.gameObject()->GetComponent<RectTransform>();
    const float lastStartY = lastRect->anchoredPosition.y;
    Scheduler& tweens = engine->scheduler();
    // Ticking the scheduler by hand can place the clock 0.002 s on either side of a boundary: here
    // just before the header is done, then just after.
    tweens.Tick(step - 0.002f);
    EXPECT_LT(header.alpha, 1.0f);
    tweens.Tick(0.004f);
    EXPECT_FLOAT_EQ(header.alpha, 1.0f) << "the header is in after about 0.029 s";

    // The clock stands at step + 0.002 s, so this tick brings it to 0.298 s and the next one to
    // 0.302 s.
    tweens.Tick(0.3f - (step + 0.002f) - 0.002f);
    EXPECT_FLOAT_EQ(last.alpha, 0.0f) << "the last group has not started at 0.298 s";
    EXPECT_FLOAT_EQ(lastRect->anchoredPosition.y, lastStartY);
    tweens.Tick(0.004f);
    EXPECT_GT(last.alpha, 0.0f) << "it starts at 0.3 s";
    // From 0.302 s this reaches about 0.4694 s, just short of the end at 0.4714 s; the last tick
    // passes it at about 0.4734 s.
    tweens.Tick(0.2f - step - 0.004f);
    EXPECT_LT(last.alpha, 1.0f);
    tweens.Tick(0.004f);
    EXPECT_FLOAT_EQ(last.alpha, 1.0f) << "and takes about 0.171 s";
    EXPECT_NEAR(lastRect->anchoredPosition.y, lastStartY - UIAnimations::kMenuOffset, 1e-3f);
}

TEST_F(UISystemTest, AClosedMenuWaitsAboveItsPlaceAndOpensIntoIt) {
    TestMenu* menu = MakeMenu("Menu");
    auto* header = menu->header->gameObject()->GetComponent<RectTransform>();
    auto* body = menu->groups[0]->gameObject()->GetComponent<RectTransform>();
    // While closed, the header is shifted 100 units along x and the body group 100 units along y.
    // Opening brings both offsets to 0.
    EXPECT_FLOAT_EQ(header->anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(body->anchoredPosition.y, 100.0f);
    EXPECT_FALSE(menu->groups[0]->gameObject()->activeSelf());

    menus->ShowMenu(menu, MenusBackgroundController::Theme::Light);
    Seconds(1.0);
    EXPECT_NEAR(header->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->anchoredPosition.y, 0.0f, 1e-3f);
    EXPECT_TRUE(menu->groups[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(menu->groups[0]->alpha, 1.0f);
}

} // namespace
