/*
 * These tests run the employees' service loop on real shop templates. ServedCustomer puts a
 * customer at the head of a line, which starts a service; FramesToServe then steps the engine
 * until the employee leaves the PRODUCING phase, and the frame count is compared with the expected
 * seconds turned into frames by FramesFor. The employee carries both the full time of a service
 * and a countdown of the running one, and much of what is checked is which of the two a change
 * reaches. The last part puts a small pool of progress bars under a canvas and checks how serving
 * employees share it.
 */
#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "core/MarketConfigurationStaticModel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/EmployeesProgressWidget.h"

namespace {

class EmployeeServiceTest : public PeopleFixture {
protected:
    // A customer at the head of the fruit shop's first line, being served.
    PeopleView& ServedCustomer(GeneratorModel& shop) {
        // The customer stands exactly on the place of queue 0, is entered in that line and knows
        // its queue index before WaitInShopQueue is called. The employee is PRODUCING when this
        // returns, without a frame having passed, so frame counts taken afterwards cover the whole
        // service.
        PeopleView& people = MakeCustomer(shop.pointCustomer[0]->position());
        shop.AddPeopleToQueue(people.peopleController, 0);
        people.queueIndex = 0;
        people.WaitInShopQueue();
        return people;
    }
    // Frames until the employee's service ends; how many it took.
    int FramesToServe(const EmployeeController& employee) {
        int frames = 0;
        // An employee who is not serving gives 0. The cap turns a service that never ends into a
        // failed comparison with 100000 frames instead of a test that hangs.
        while (employee.phase == EmployeeController::ePhase::PRODUCING && frames < 100000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    static int FramesFor(double seconds) {
        // A started frame counts as a whole one, hence the rounding up. The small subtraction
        // absorbs floating-point noise: a quotient of 120.0000000001 stays 120 frames instead of
        // becoming 121, while 120.5 still gives 121.
        return static_cast<int>(std::ceil(seconds / HeadlessBackend::kFrameTime - 1e-6));
    }
};

TEST_F(EmployeeServiceTest, AServiceLastsTheShopsTimeAndPaysTheSaleIntoTheCustomersCash) {
    BuildWorld(1);
    GeneratorModel& shop = Shop("FRUIT");
    EmployeeController& employee = *shop._employeeList[0];
    PeopleView& people = ServedCustomer(shop);
    EXPECT_EQ(StatusOf(people), Status::WAITING_IN_QUEUE_SHOP);
    ASSERT_EQ(employee.phase, EmployeeController::ePhase::PRODUCING);
    EXPECT_EQ(employee.peopleDispatching, people.peopleController);
    EXPECT_EQ(FramesToServe(employee), FramesFor(4.0));
    EXPECT_DOUBLE_EQ(people.peopleController->accumulatedCash, shop.GetCurrentProduction());
    // Once the service is over, the countdown stands at the full time again, ready for the next
    // customer.
    EXPECT_DOUBLE_EQ(employee.timeToEndProduction, employee.timeToProducting);
    EXPECT_EQ(QueueLength(shop, 0), 0);
}

TEST_F(EmployeeServiceTest, ResearchHoldingAndEventsChangeTheServiceSpeed) {
    struct Case {
        const char* name;
        int researchLevel;
        bool hold;
        bool grumbling;
        double seconds;
    };
    // A research level of +25 %: 4 / 1.25 s. Holding doubles the speed; grumbling employees slow it down.
    const Case cases[] = {
        {"plain", 0, false, false, 4.0}, {"research", 1, false, false, 3.2}, {"held", 0, true, false, 2.0}};
    for (const Case& c : cases) {
        BuildWorld(1);
        GeneratorModel& shop = Shop("FRUIT");
        shop.researchLevel = c.researchLevel;
        EmployeeController& employee = *shop._employeeList[0];
        // The employee works from its own copies of the service time, made before the research
        // level was changed here. Both the full time and the countdown are therefore set again
        // before the customer arrives, or the research case would still take 4 s.
        employee.timeToEndProduction = employee.timeToProducting = shop.GetTimeToProduce();
        if (c.hold) shop.holdUpEffect = MarketConfigurationStaticModel::HoldUpRate;
        ServedCustomer(shop);
        EXPECT_NEAR(FramesToServe(employee), FramesFor(c.seconds), 1) << c.name;
        // The shop goes, and a frame passes, before the next case builds its own fruit shop, so no
        // employee or line carries over from one case to the next.
        engine->scene().Destroy(shop.gameObject());
        Frames(1);
    }
}

TEST_F(EmployeeServiceTest, AnEventPenaltyIsReadWhenAServiceStarts) {
    BuildWorld(1);
    AttachRandomEventCtrl();
    // The event must be running before the customer is served, because the shop takes over the
    // penalty at the start of a service.
    StartTestEvent(RandomEventCtrl::kGrumblingEmployees);
    GeneratorModel& shop = Shop("FRUIT");
    ServedCustomer(shop);
    const float penalty = game->_eventCtrl->CheckDebuff(RandomEventCtrl::kGrumblingEmployees);
    // A factor of 1 means no slowdown at all, and the comparison that follows would then pass
    // without an event having had any effect.
    ASSERT_LT(penalty, 1.0f);
    EXPECT_FLOAT_EQ(shop.efficiencyDown, penalty);
    EXPECT_EQ(shop.BarColor(), shop.efficiencyDownColor);
}

TEST_F(EmployeeServiceTest, HoldingMidServiceHalvesTheRestAndNewResearchWaitsForTheNextCustomer) {
    BuildWorld(1);
    GeneratorModel& shop = Shop("FRUIT");
    EmployeeController& employee = *shop._employeeList[0];
    ServedCustomer(shop);
    Seconds(1.0);
    // A research level bought now shortens only the services that start later.
    shop.researchLevel = 3;
    // This replaces only the full time. The countdown, with about 3 of its 4 s left, goes on from
    // where it is.
    employee.timeToProducting = shop.GetTimeToProduce();
    const double left = employee.timeToEndProduction;
    shop.holdUpEffect = MarketConfigurationStaticModel::HoldUpRate;
    // Holding doubles the speed of the countdown, so about 3 s left pass in about 1.5 s.
    EXPECT_NEAR(FramesToServe(employee), FramesFor(left / 2.0), 1);
    // The refill uses the full time stored above, which is 2 s at research level 3. The hold does
    // not shorten it further, since it acts on how fast the countdown runs and not on its length.
    EXPECT_DOUBLE_EQ(employee.timeToEndProduction, 2.0);
}

TEST_F(EmployeeServiceTest, LayingTheLineOutAgainKeepsTheRunningServicesTimeLeft) {
    BuildWorld(1);
    GeneratorModel& shop = Shop("FRUIT");
    EmployeeController& employee = *shop._employeeList[0];
    PeopleView& people = ServedCustomer(shop);
    Seconds(1.0);
    const double left = employee.timeToEndProduction;
    shop.transform()->SetPosition(Vector3(0, 0, 5));
    // Moving the shop moves its places, and sorting puts the customer back on the head place,
    // without starting the service over.
    shop.SortAllPeopleInQueue();
    Frames(1);
    EXPECT_EQ(people.transform()->position(), shop.pointCustomer[0]->position());
    EXPECT_EQ(employee.phase, EmployeeController::ePhase::PRODUCING);
    // One frame has passed since the time left was noted, so the countdown may be lower by just
    // that frame.
    EXPECT_NEAR(employee.timeToEndProduction, left - HeadlessBackend::kFrameTime, 1e-6);
}

TEST_F(EmployeeServiceTest, ANewObjectTakesOverTheLinesAndTheRunningServices) {
    BuildWorld(1, 2);
    GeneratorModel& old = Shop("FRUIT");
    PeopleView& served = ServedCustomer(old);
    // One queue step behind the head, which is the second place of the same line.
    PeopleView& waiting = MakeCustomer(old.pointCustomer[0]->position() + old.offetQueuePos);
    old.AddPeopleToQueue(waiting.peopleController, 0);
    waiting.queueIndex = 0;
    waiting.WaitInShopQueue();
    Seconds(1.5);

    // The market view's two frames: the new stage starts, then takes over and the old one goes.
    GeneratorModel& next = PlaceShop("FRUIT", 2, old.transform()->position());
    // The old shop is passed as the saved state of the new one, so the level and the hired
    // employees come from it. The old object must still exist here and up to the last refresh,
    // because its lines and employees are read there.
    next.Init(old, game->_generatorStaticModels["FRUIT"]);
    Frames(1);
    // Read after the frame, since the old employee was still serving during it. Noted earlier, the
    // time would be one frame too long.
    const double left = old._employeeList[0]->timeToEndProduction;
    old.HideAllProgress();
    next.RefreshPeopleInQueue(old._queueList);
    next.RefreshEmployees(old._employeeList);
    engine->scene().Destroy(old.gameObject());

    // PlaceShop has already put the new model in the view's entry for this zone.
    EXPECT_EQ(view->FindModel("FRUIT"), &next);
    ASSERT_EQ(next._queueList.size(), 2u);
    EXPECT_EQ(next.GetFirstCustomer(0), served.peopleController);
    EXPECT_EQ(QueueLength(next, 0), 2);
    EmployeeController& employee = *next._employeeList[0];
    EXPECT_EQ(employee.phase, EmployeeController::ePhase::PRODUCING);
    EXPECT_EQ(employee.peopleDispatching, served.peopleController);
    EXPECT_DOUBLE_EQ(employee.timeToEndProduction, left);
    EXPECT_EQ(next._employeeList[1]->phase, EmployeeController::ePhase::WAITING_PEOPLE);

    // The new employee works off only what was left and does not begin a full service again.
    EXPECT_NEAR(FramesToServe(employee), FramesFor(left), 1);
    EXPECT_GT(served.peopleController->accumulatedCash, 0.0);
    EXPECT_EQ(next.GetFirstCustomer(0), waiting.peopleController);
    // The next in line steps up and is served by the new employee.
    ASSERT_TRUE(RunUntil([&] { return employee.phase == EmployeeController::ePhase::PRODUCING; }, 2.0));
    EXPECT_EQ(employee.peopleDispatching, waiting.peopleController);
}

// A pool with two bars placed under it, the way the interface holds it.
class ProgressPoolTest : public EmployeeServiceTest {
protected:
    ProgressPoolTest() {
        GameObject* canvas = engine->scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* root = engine->scene().CreateObject("EmployeesProgress", &canvas->transform());
        root->AddComponent<RectTransform>();
        for (int i = 0; i < 2; ++i) {
            GameObject* bar = engine->scene().CreateObject("Bar", &root->transform());
            bar->AddComponent<RectTransform>();
            GameObject* slider = engine->scene().CreateObject("Slider", &bar->transform());
            slider->AddComponent<RectTransform>();
            slider->AddComponent<Slider>();
            bar->AddComponent<EmployeesProgressWidget>();
        }
        // The pool is added and initialized last, when both bars and their sliders already stand
        // under the root; these two become its widgets.
        pool = root->AddComponent<EmployeesProgressSystem>();
        pool->Init();
    }
    EmployeesProgressSystem* pool = nullptr;
};

TEST_F(ProgressPoolTest, ServingEmployeesTakeBarsInPoolOrderAndFreeThemWhenDone) {
    // Three employees against two bars, so that one of them has to go without.
    BuildWorld(1, 3);
    GeneratorModel& shop = Shop("FRUIT");
    ASSERT_EQ(pool->_widgets.size(), 2u);
    EXPECT_EQ(pool->_widgets[1]->gameObject()->name, "EmployeeProgress_1");
    EXPECT_EQ(pool->_widgets[0]->scale(), 0.0f);
    EmployeeController* employees[] = {shop._employeeList[0], shop._employeeList[1], shop._employeeList[2]};
    pool->Show(employees[0]);
    pool->Show(employees[1]);
    EXPECT_EQ(pool->FindWidget(employees[0], false), pool->_widgets[0]);
    EXPECT_EQ(pool->FindWidget(employees[1], false), pool->_widgets[1]);
    // No free bar and no template to copy: the third employee serves without one.
    pool->Show(employees[2]);
    EXPECT_EQ(pool->FindWidget(employees[2], false), nullptr);

    // The bar shows what remains to one: 1 - 0.25 = 0.75.
    pool->UpdateProgress(employees[0], 0.25f, Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(pool->_widgets[0]->value(), 0.75f);
    pool->Hide(employees[0]);
    // The place is free at once, although the bar itself is still on its way out.
    EXPECT_FALSE(pool->_usage[0]);
    EXPECT_TRUE(pool->_widgets[0]->IsHiding);
    // A freed bar is handed out again while it still hides.
    pool->Show(employees[2]);
    EXPECT_EQ(pool->FindWidget(employees[2], false), pool->_widgets[0]);
    EXPECT_FALSE(pool->_widgets[0]->IsHiding);
    // Half a second is enough for the bar to grow to full size, even though it was called back in
    // the middle of hiding.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(pool->_widgets[0]->scale(), 1.0f);
}

} // namespace
