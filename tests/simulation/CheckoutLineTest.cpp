/*
 * Checks how customers line up at the checkout counters, are served by the cashier and pay. A
 * customer picks the shortest line, joins its queue and waits; the counter serves the head of the
 * line, adds its cash to the market's money and moves the others up. A place in line is both an
 * index in the queue and a position counted back from the counter, so the order of joining
 * matters. Some tests fill queues through AddPeopleToQueue, others push bare controllers straight
 * into them when only the length counts.
 */
#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "core/MarketConfigurationStaticModel.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"
#include "simulation/CheckoutSystem.h"

namespace {

class CheckoutLineTest : public PeopleFixture {
protected:
    // Customers are added through AddPeopleToQueue rather than pushed into the queue, so the crowd
    // hint is triggered as in play.
    void Fill(CheckoutModel& checkout, int count) {
        for (int i = 0; i < count; ++i)
            checkout.AddPeopleToQueue(Filler());
    }
    // A customer carrying `cash` at the head of checkout 1, being served.
    PeopleView& Paying(double cash) {
        CheckoutModel& checkout = Checkout(1);
        // The position is read before the customer joins, because it depends on how many are
        // already in line.
        PeopleView& people = MakeCustomer(checkout.GetCustomerPos());
        people.peopleController->accumulatedCash = cash;
        checkout.AddPeopleToQueue(people.peopleController);
        // Counter indexes start at 0, so this is Checkout(1). It is set before the wait begins.
        people.checkoutIndex = 0;
        people.WaitInCheckOutQueue();
        return people;
    }
};

TEST_F(CheckoutLineTest, TheShortestLineAmongTheHiredCountersWinsTiesGoFirst) {
    struct Case {
        std::vector<int> lines;
        int hired;
        int expected;
    };
    // With the third counter not hired the search stops there, even though its line is empty.
    for (const Case& c :
         {Case{{3, 3}, 2, 0}, Case{{3, 2}, 2, 1}, Case{{2, 1, 0}, 2, 1}, Case{{1, 2, 0}, 3, 2}}) {
        // The third argument is the number of hired counters. A tie such as {3, 3} goes to index
        // 0, and {2, 1, 0} with two hired gives index 1.
        BuildWorld(0, 1, c.hired);
        for (size_t i = 0; i < c.lines.size(); ++i)
            Fill(Checkout(static_cast<int>(i) + 1), c.lines[i]);
        EXPECT_EQ(checkouts->GetCheckoutIndex(), c.expected)
            << c.lines.size() << " lines, " << c.hired << " hired";
        for (CheckoutModel* checkout : checkouts->checkOutList)
            checkout->_queue.clear();
    }
}

TEST_F(CheckoutLineTest, EveryCounterFullIsLoggedAndGivesNoCounter) {
    BuildWorld(0, 1, 4);
    // The vector gets its full size at once, so the pointers put in the queues stay valid. Dealing
    // them out by i % 4 gives the four counters exactly kMaxQueue each.
    std::vector<PeopleController> crowd(4 * CheckoutModel::kMaxQueue);
    for (size_t i = 0; i < crowd.size(); ++i)
        checkouts->checkOutList[i % 4]->_queue.push_back(&crowd[i]);
    EXPECT_EQ(checkouts->GetCheckoutIndex(), -1);
    EXPECT_EQ(log.Count("FULL CHECKOUT"), 1);
    EXPECT_EQ(Checkout(1).GetQueueIndex(), -1);
    // One free place is enough for the second counter to be chosen again, and the place is the
    // last one in its line.
    Checkout(2)._queue.pop_back();
    EXPECT_EQ(checkouts->GetCheckoutIndex(), 1);
    EXPECT_EQ(Checkout(2).GetQueueIndex(), CheckoutModel::kMaxQueue - 1);
}

TEST_F(CheckoutLineTest, LinePlacesRunBackFromTheCounter) {
    BuildWorld(0);
    CheckoutModel& checkout = Checkout(1);
    const Vector3 start = checkout.startQueue->position();
    EXPECT_EQ(checkout.GetCustomerPos(), start);
    Fill(checkout, 2);
    // Two customers hold places 0 and 1, so the next one stands two offsets behind the start.
    EXPECT_EQ(checkout.GetCustomerPos(), start - checkout.offsetQueuePos * 2.0f);
    // Halves round to the even place: 2.5 gives 2, while 3.5 gives 4.
    EXPECT_EQ(checkout.GetOrderInQueue(start - checkout.offsetQueuePos * 2.5f), 2);
    EXPECT_EQ(checkout.GetOrderInQueue(start - checkout.offsetQueuePos * 3.5f), 4);
    PeopleController* second = checkout._queue[1];
    second->transform()->SetPosition(start - checkout.offsetQueuePos * 3.0f);
    // The second customer belongs at place 1 but stands at 3, so it is 2 places off. SetPeoplePos
    // then puts it at its own place.
    EXPECT_EQ(checkout.OffsetPositionForCustomer(second, 0), 2);
    checkout.SetPeoplePos(second);
    EXPECT_EQ(second->transform()->position(), start - checkout.offsetQueuePos);
}

TEST_F(CheckoutLineTest, TheCashierTakesTheLevelsTimeThenTheMarketIsPaidAndTheLineMovesOn) {
    BuildWorld(0);
    CheckoutModel& checkout = Checkout(1);
    const double moneyBefore = view->money();
    PeopleView& payer = Paying(25.0);
    // A customer with no car walks off and is deleted at the end of its walk: read it only while it lives.
    const auto payerAlive = payer.gameObject()->LifetimeToken();
    PeopleView& next = MakeCustomer(checkout.GetCustomerPos());
    checkout.AddPeopleToQueue(next.peopleController);
    next.checkoutIndex = 0;
    next.WaitInCheckOutQueue();
    ASSERT_EQ(checkout._phase, CheckoutModel::ePhase::PROCESSING);
    EXPECT_FLOAT_EQ(checkout._processingDuration(), 10.0f);
    // Only the head is being served; the second customer waits although it has gone through the
    // same steps.
    EXPECT_EQ(StatusOf(next), Status::WAITING_IN_CHECKOUT_QUEUE);

    // The two waits end at 9.9 and 10.1 seconds, on either side of the ten-second service, so the
    // money must arrive between them.
    Seconds(9.9);
    EXPECT_DOUBLE_EQ(view->money(), moneyBefore);
    Seconds(0.2);
    EXPECT_DOUBLE_EQ(view->money(), moneyBefore + 25.0);
    EXPECT_DOUBLE_EQ(market->lastMoney, 25.0);
    EXPECT_EQ(checkout.GetFirstCustomer(), next.peopleController);
    EXPECT_EQ(StatusOf(next), Status::EDITTING_POS_IN_CHECKOUT_QUEUE);
    // The payer heads home; the next one steps up and is served from the start.
    ASSERT_TRUE(
        RunUntil([&] { return payerAlive.expired() || StatusOf(payer) == Status::WAY_TO_PARKING; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return StatusOf(next) == Status::WAITING_IN_CHECKOUT_QUEUE; }, 2.0));
    EXPECT_EQ(next.transform()->position(), checkout.startQueue->position());
    EXPECT_EQ(checkout._people, next.peopleController);
}

TEST_F(CheckoutLineTest, TheTenthCustomerInALineCallsForTheHoldHintOnlyAfterTheTutorial) {
    BuildWorld(0);
    GameObject* object = engine->scene().CreateObject("Tutorial");
    // The object starts hidden, so its becoming active is the sign that the hint was called for.
    object->SetActive(false);
    auto* tutorial = object->AddComponent<TutorialController>();
    // Still in the tutorial: no hint, however long the line.
    Fill(Checkout(1), CheckoutModel::kCrowdHint);
    EXPECT_FALSE(object->activeSelf());
    Checkout(1)._queue.clear();
    // Both the stored step and the controller's own step are moved past the last one, so the
    // tutorial counts as finished.
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
    tutorial->SetStep(TutorialController::kLastStep + 1);
    // One short of the threshold must do nothing, and the single customer added next must trigger
    // the hint.
    Fill(Checkout(1), CheckoutModel::kCrowdHint - 1);
    EXPECT_FALSE(object->activeSelf());
    Fill(Checkout(1), 1);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(CheckoutLineTest, HoldingSpeedsUpEveryCounterUntilReleased) {
    BuildWorld(0, 1, 2);
    checkouts->StartHoldUpEffect();
    for (int n = 1; n <= 2; ++n) {
        EXPECT_FLOAT_EQ(Checkout(n).holdUpEffect, MarketConfigurationStaticModel::HoldUpRate);
        EXPECT_EQ(Checkout(n).BarColor(), Color(1, 1, 0, 1));
    }
    Paying(1.0);
    // Service takes ten seconds at normal speed, so being done after 5.1 shows that holding speeds
    // it up.
    Seconds(5.1);
    EXPECT_EQ(Checkout(1)._phase, CheckoutModel::ePhase::WAITING);
    checkouts->ClearHoldUpEffect();
    EXPECT_FLOAT_EQ(Checkout(2).holdUpEffect, 1.0f);
    EXPECT_EQ(Checkout(2).BarColor(), Color(0, 0, 0, 0));
}

TEST_F(CheckoutLineTest, LayingTheLineOutAgainRestartsTheFirstCustomersService) {
    BuildWorld(0);
    CheckoutModel& checkout = Checkout(1);
    PeopleView& payer = Paying(5.0);
    // Four of the ten seconds are used up before the line is laid out again.
    Seconds(4.0);
    // The start of the line moves with the counter, so the customer must be moved along with it.
    checkout.transform()->SetPosition(checkout.transform()->position() + Vector3(1, 0, 0));
    checkout.SortAllPeopleInQueue();
    Frames(1);
    EXPECT_EQ(payer.transform()->position(), checkout.startQueue->position());
    // The time left is back at the full duration rather than six seconds; the tolerance covers the
    // one frame that has run.
    EXPECT_NEAR(checkout.processingTimeLeft, checkout._processingDuration(), 0.02f);
}

} // namespace
