#include <gtest/gtest.h>

#include "PeopleFixture.h"
#include "core/PeopleQueue.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/PreferenceStore.h"

namespace {

class ShopQueueTest : public PeopleFixture {
protected:
    // The fruit shop with two working employees, ready for customers.
    GeneratorModel& TwoQueueShop() {
        BuildWorld(1, 2);
        return Shop("FRUIT");
    }
    void Fill(GeneratorModel& shop, int queue, int count) {
        for (int i = 0; i < count; ++i)
            shop.AddPeopleToQueue(Filler(), queue);
    }
    static Vector3 Head(const GeneratorModel& shop, int queue) {
        return shop.pointCustomer[static_cast<size_t>(queue)]->position();
    }
};

TEST_F(ShopQueueTest, ShopObjectFindsItsPlacesAndPutsItsEmployeesToWork) {
    GeneratorModel& shop = TwoQueueShop();
    ASSERT_EQ(shop._queueList.size(), 2u);
    ASSERT_EQ(shop._employeeList.size(), 2u);
    for (int k = 0; k < GeneratorModel::kPlaces; ++k) {
        ASSERT_NE(shop.employees[static_cast<size_t>(k)], nullptr);
        ASSERT_NE(shop.pointCustomer[static_cast<size_t>(k)], nullptr);
        // Every place exists on the template, but only those of the two working employees are
        // switched on.
        EXPECT_EQ(shop.employees[static_cast<size_t>(k)]->activeSelf(), k < 2) << k;
    }
    EXPECT_EQ(shop._employeeList[1]->_queueIndex, 1);
    EXPECT_EQ(shop._employeeList[1]->phase, EmployeeController::ePhase::WAITING_PEOPLE);
    EXPECT_DOUBLE_EQ(shop._employeeList[1]->timeToProducting, shop.GetTimeToProduce());
    ASSERT_NE(shop.manager, nullptr);
    EXPECT_FALSE(shop.manager->activeSelf());
    EXPECT_NE(shop.boostParticle, nullptr);
    EXPECT_NE(shop._shopTitle, nullptr);
}

TEST_F(ShopQueueTest, NewCustomersJoinTheShortestQueueWithRoom) {
    struct Case {
        int first, second, expected;
    };
    // A tie goes to the lower index, as with 3 and 3. With 4 and 3 the second queue is shorter and
    // wins.
    for (const Case& c : {Case{3, 3, 0}, Case{4, 3, 1}, Case{0, 0, 0}, Case{2, 5, 0}}) {
        GeneratorModel& shop = TwoQueueShop();
        Fill(shop, 0, c.first);
        Fill(shop, 1, c.second);
        EXPECT_EQ(shop.GetQueueIndexAvailable(), c.expected) << c.first << "/" << c.second;
        const int length = c.expected == 0 ? c.first : c.second;
        // The new customer stands behind the last one: with three in line, three steps from the
        // head.
        const Vector3 end = Head(shop, c.expected) + shop.offetQueuePos * static_cast<float>(length);
        EXPECT_EQ(shop.GetCustomerPos(), end);
        // Customers and shop are removed before the next case, which counts on empty lines.
        for (PeopleController* people : market->_peopleSystemList)
            engine->scene().Destroy(people->gameObject());
        market->_peopleSystemList.clear();
        engine->scene().Destroy(shop.gameObject());
        Frames(1);
    }
}

TEST_F(ShopQueueTest, EveryQueueFullLeavesNoQueueAndPointsAtTheFirstPlace) {
    GeneratorModel& shop = TwoQueueShop();
    // Plain records hold the lines here: a hundred customers each.
    std::vector<PeopleController> crowd(2 * GeneratorModel::kMaxQueue);
    // Even records go to the first line and odd ones to the second, which fills both to the limit.
    // They are put in directly, because these records have no scene object behind them.
    for (size_t i = 0; i < crowd.size(); ++i)
        shop._queueList[i % 2].peopleInQueue.push_back(&crowd[i]);
    EXPECT_EQ(shop.GetQueueIndexAvailable(), -1);
    EXPECT_EQ(shop.GetCustomerPos(), Head(shop, 0));
    // With 99 in the second line there is room for one more.
    shop._queueList[1].peopleInQueue.pop_back();
    EXPECT_EQ(shop.GetQueueIndexAvailable(), 1);
}

TEST_F(ShopQueueTest, LinePlacesRoundHalvesToTheEvenPlace) {
    GeneratorModel& shop = TwoQueueShop();
    const Vector3 head = Head(shop, 1);
    struct Case {
        float steps;
        int order;
    };
    // Rounding half away from zero would give 1 for 0.5 and 3 for 2.5; here they give 0 and 2.
    // Places ahead of the head come out negative.
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 1}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2},
                          Case{2.6f, 3}, Case{-0.5f, 0}, Case{-1.5f, -2}}) {
        const Vector3 pos = head + shop.offetQueuePos * c.steps;
        EXPECT_EQ(shop.GetOrderInQueue(pos, 1), c.order) << c.steps;
    }
    // Only the distance along the line counts.
    EXPECT_EQ(shop.GetOrderInQueue(head + Vector3(3.0f, 0.0f, 0.0f) + shop.offetQueuePos * 2.0f, 1), 2);
}

TEST_F(ShopQueueTest, ACustomerBehindItsPlaceKnowsHowFarToMoveUp) {
    GeneratorModel& shop = TwoQueueShop();
    Fill(shop, 0, 4);
    PeopleController* fourth = shop._queueList[0].peopleInQueue[3];
    // Walked to the fourth place (order 3) while the two ahead were served.
    fourth->transform()->SetPosition(Head(shop, 0) + shop.offetQueuePos * 3.0f);
    auto& line = shop._queueList[0].peopleInQueue;
    line.erase(line.begin(), line.begin() + 2);
    // It stands at place 3 but is now second in line, at index 1, so it has 3 - 1 = 2 places to
    // move up.
    EXPECT_EQ(shop.OffsetPositionForCustomer(fourth, 0), 2);
    // At or ahead of its place it stays.
    fourth->transform()->SetPosition(Head(shop, 0));
    // Standing at place 0 with index 1 would make -1. The result stops at 0, so nobody is sent
    // backwards.
    EXPECT_EQ(shop.OffsetPositionForCustomer(fourth, 0), 0);
    shop.SetPeoplePos(fourth, 0);
    EXPECT_EQ(fourth->transform()->position(), Head(shop, 0) + shop.offetQueuePos * 1.0f);
}

TEST_F(ShopQueueTest, ReleasingTheHeadSendsItOnAndMovesOnlyTheWaitingUp) {
    BuildWorld(3);
    GeneratorModel& meat = ShopAt(1);
    GeneratorModel& last = ShopAt(2);
    std::vector<PeopleView*> line;
    for (int i = 0; i < 3; ++i) {
        PeopleView& people = MakeCustomer(Head(meat, 0) + meat.offetQueuePos * static_cast<float>(i));
        // The step has to match the shop the customer stands at, since releasing it counts on from
        // there to find the next one.
        people.shopStep = 1;
        meat.AddPeopleToQueue(people.peopleController, 0);
        line.push_back(&people);
    }
    // One customer already waits in line and the other is still walking up. Only the first has a
    // place to correct; the second keeps its status and its way.
    line[1]->peopleController->status = Status::WAITING_IN_QUEUE_SHOP;
    line[2]->peopleController->status = Status::WAY_TO_SHOP_QUEUE;

    meat.ReleasePeopleInQueue(0);
    EXPECT_EQ(QueueLength(meat, 0), 2);
    EXPECT_EQ(line[0]->shopStep, 2);
    EXPECT_EQ(meat.GetFirstCustomer(0), line[1]->peopleController);
    ASSERT_EQ(QueueLength(last, 0), 1);
    EXPECT_EQ(last.GetFirstCustomer(0), line[0]->peopleController);
    EXPECT_EQ(StatusOf(*line[1]), Status::EDITTING_POS_IN_QUEUE);
    EXPECT_EQ(StatusOf(*line[2]), Status::WAY_TO_SHOP_QUEUE);

    // From the last built shop the way leads to the checkouts, which it joins once its path is there.
    last.ReleasePeopleInQueue(0);
    // No shop follows, so the step stays as it is.
    EXPECT_EQ(line[0]->shopStep, 2);
    Frames(2);
    EXPECT_EQ(Checkout(1)._queue.size(), 1u);
    EXPECT_EQ(StatusOf(*line[0]), Status::WAY_TO_CHECKOUT_QUEUE);
}

TEST_F(ShopQueueTest, AHiredEmployeeOpensAQueueAtOnceAndTheLinesStay) {
    GeneratorModel& shop = TwoQueueShop();
    Fill(shop, 0, 2);
    Fill(shop, 1, 2);
    // The bought count must go up before NewEmployee is called. It leaves out the employee a shop
    // starts with: two bought make three at work.
    shop.EmployeesBought += 1;
    shop.NewEmployee();
    ASSERT_EQ(shop._queueList.size(), 3u);
    EXPECT_TRUE(shop.employees[2]->activeSelf());
    EXPECT_EQ(shop._employeeList[2]->_queueIndex, 2);
    // The new queue is empty and therefore the shortest.
    EXPECT_EQ(shop.GetQueueIndexAvailable(), 2);
    EXPECT_EQ(QueueLength(shop, 0), 2);
    EXPECT_EQ(QueueLength(shop, 1), 2);
}

TEST_F(ShopQueueTest, TheTenthCustomerInTheShopCallsForTheHoldHintOnceTheTutorialIsOver) {
    GeneratorModel& shop = TwoQueueShop();
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
    GameObject* object = engine->scene().CreateObject("Tutorial");
    // Switched off beforehand, the object can show by its active state whether the shop called for
    // the hint.
    object->SetActive(false);
    auto* tutorial = object->AddComponent<TutorialController>();
    tutorial->SetStep(TutorialController::kLastStep + 1);
    ASSERT_TRUE(game->CheckInMainView());
    Fill(shop, 0, 5);
    Fill(shop, 1, 4);
    // Nine customers over both queues are not enough, and one more makes ten. The count is for the
    // whole shop, not for one line.
    EXPECT_FALSE(object->activeSelf());
    Fill(shop, 1, 1);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(ShopQueueTest, TheBarIsYellowWhileHeldThenOrangeRedDuringAPenaltyElseItsOwnColour) {
    GeneratorModel& shop = TwoQueueShop();
    struct Case {
        float holdUp, down;
        Color expected;
    };
    const Color own{0.0f, 0.0f, 0.0f, 0.0f};
    // In the first case both a hold and a penalty apply, and the hold decides the colour. A factor
    // of 1 means that neither is in effect.
    for (const Case& c : {Case{2.0f, 0.5f, Color(1, 1, 0, 1)}, Case{1.0f, 0.5f, shop.efficiencyDownColor},
                          Case{1.0f, 1.0f, own}}) {
        shop.holdUpEffect = c.holdUp;
        shop.efficiencyDown = c.down;
        EXPECT_EQ(shop.BarColor(), c.expected) << c.holdUp << " " << c.down;
    }
}

} // namespace
