/*
 * Checks the bridge between the game and its host platform against a headless host, which records
 * requests and answers at once, after a delay or not at all, as its Answers say. A request such as
 * ShowRewardVideo leaves a callback waiting, and the host's answer comes back as a message
 * addressed by object name and method name, which runs that callback. The tests look at the
 * recorded arguments, at how often a callback runs, and at which waiting callback an answer picks.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "meta/GameSDK.h"

namespace {

class GameSDKTest : public EngineFixture {
protected:
    // The object's name matters: InitSDK hands it to the host, and the tests send their answers to
    // that name.
    explicit GameSDKTest(HeadlessHost::Answers answers = {}) : EngineFixture(answers) {
        sdk = engine->scene().CreateObject("GameSDK")->AddComponent<GameSDK>();
    }
    GameSDK* sdk = nullptr;
};

TEST_F(GameSDKTest, RequestsReachTheHostWithTheirArguments) {
    sdk->ShowBanner("X");
    sdk->ShowRateGame();
    const auto& requests = host->requests();
    // Two calls give three requests, because creating the component in the fixture already sent
    // InitSDK.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "InitSDK");
    EXPECT_EQ(std::get<std::string>(requests[0].arguments.at(0)), "GameSDK");
    EXPECT_EQ(requests[1].method, "ShowBanner");
    EXPECT_EQ(std::get<std::string>(requests[1].arguments.at(0)), "X");
    EXPECT_EQ(requests[2].method, "ShowRateGame");
    EXPECT_EQ(GameSDK::_instance, sdk);
}

TEST_F(GameSDKTest, ARewardIsGrantedOnceEvenWhenTheHostAnswersTwice) {
    int rewards = 0;
    sdk->ShowRewardVideo("A", [&] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(std::get<std::string>(host->requests().back().arguments.at(1)), "OnRewardVideoComplete");
    engine->SendMessage("GameSDK", "OnRewardVideoComplete");
    EXPECT_EQ(rewards, 1);

    int gems = 0;
    sdk->IAP("3", [&] { gems += 100; });
    engine->SendMessage("GameSDK", "OnIAPComplete");
    EXPECT_EQ(gems, 100);
}

TEST_F(GameSDKTest, ANewRequestReplacesTheWaitingOne) {
    host->SetAnswers({HeadlessHost::Answers::Mode::Never, 0.0f});
    int first = 0;
    int second = 0;
    sdk->ShowRewardVideo("B", [&] { ++first; });
    sdk->ShowRewardVideo("C", [&] { ++second; });
    engine->SendMessage("GameSDK", "OnRewardVideoComplete");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A store answer names the product it confirmed; a host that names none answers for the latest request.
TEST_F(GameSDKTest, APurchaseAnswerCreditsTheProductItNames) {
    host->SetAnswers({HeadlessHost::Answers::Mode::Never, 0.0f});
    int first = 0;
    int second = 0;
    sdk->IAP("0", [&] { ++first; });
    sdk->IAP("2", [&] { ++second; });
    // Both purchases wait here. The answer names the older one, so the second callback must stay
    // waiting until the unnamed answer below.
    engine->SendMessage("GameSDK", "OnIAPComplete", "0");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    engine->SendMessage("GameSDK", "OnIAPComplete", "0");
    EXPECT_EQ(first, 1) << "one purchase, one credit";
    engine->SendMessage("GameSDK", "OnIAPComplete");
    EXPECT_EQ(second, 1);
    // Product 7 was never asked for, so the sum stays at 1 + 1.
    engine->SendMessage("GameSDK", "OnIAPComplete", "7");
    EXPECT_EQ(first + second, 2);
}

TEST_F(GameSDKTest, ASecondBridgeRemovesItself) {
    GameObject* other = engine->scene().CreateObject("GameSDK2");
    other->AddComponent<GameSDK>();
    Frames(1);
    EXPECT_EQ(GameSDK::_instance, sdk);
    EXPECT_EQ(engine->scene().FindRoot("GameSDK2"), nullptr);
}

class DelayedGameSDKTest : public GameSDKTest {
protected:
    DelayedGameSDKTest() : GameSDKTest({HeadlessHost::Answers::Mode::Delayed, 2.0f}) {}
};

TEST_F(DelayedGameSDKTest, ADelayedHostRewardsAfterItsTime) {
    int rewards = 0;
    sdk->ShowRewardVideo("D", [&] { ++rewards; });
    Seconds(1.9);
    EXPECT_EQ(rewards, 0);
    // 1.9 s and 0.2 s lie on either side of the host's delay of 2 s.
    Seconds(0.2);
    EXPECT_EQ(rewards, 1);
}

} // namespace
