/*
 * Credits money through the market and checks what the feedback system shows for it: a floating
 * number for each gain and, when the caller asks, a coin burst. Numbers come from a scene object
 * pool and return to it when their rise ends; bursts are kept in the system's own list mFXs. Both
 * are reused once finished and copied when none is free, so the tests compare list sizes as well
 * as active objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ExtensionsUtil.h"
#include "core/GameComponents.h"
#include "core/MarketFixture.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/TextLabel.h"
#include "simulation/SceneObjectPool.h"
#include "world/MarketVisualFeedbackSystem.h"
#include "world/MoneyFeedback.h"

namespace {

// Serves both as the pool's template and as the key under which the pool lists its copies.
constexpr const char* kNumber = "supermarket/money_feedback";
constexpr int kReadyNumbers = 2;

// The feedback system with the game's number template, a pool that keeps two numbers ready, and a coin burst
// of its own; the market credits through it.
class MarketVisualFeedbackSystemTest : public MarketFixture {
protected:
    MarketVisualFeedbackSystemTest() {
        GameComponents::Register(engine->components());
        GameObject* poolObject = engine->scene().CreateObject("SceneObjectPool");
        // The pool is set up while inactive, so its template, count and position are in place
        // before it is activated. The feedback system below follows the same order, with its burst
        // assigned first.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<SceneObjectPool>();
        pool->templates = {kNumber};
        pool->totalPreInList = {kReadyNumbers};
        pool->poolPosition = Vector3(0.0f, -100.0f, 0.0f);
        poolObject->SetActive(true);

        GameObject* systemObject = engine->scene().CreateObject("VisualFeedback");
        systemObject->SetActive(false);
        feedback = systemObject->AddComponent<MarketVisualFeedbackSystem>();
        GameObject* burst = engine->scene().CreateObject("MoneyFX", &systemObject->transform());
        feedback->_moneyFX = burst->AddComponent<ParticleEmitter>();
        feedback->_moneyFX->count = 5;
        feedback->_moneyFX->lifetime = 0.5f;
        systemObject->SetActive(true);
        market->VisualFeedback = feedback;
        Build();
    }

    // Returns the pool's own list by reference, so callers see copies added later.
    std::vector<GameObject*>& Numbers() { return pool->objetos[kNumber]; }
    int NumbersInUse() {
        int used = 0;
        for (const GameObject* number : Numbers())
            used += number->activeSelf() ? 1 : 0;
        return used;
    }
    // Dereferences without a check, so it must be given an object that carries a MoneyFeedback
    // with its label set.
    static TextLabel& Label(GameObject* number) { return *number->GetComponent<MoneyFeedback>()->_label; }

    SceneObjectPool* pool = nullptr;
    MarketVisualFeedbackSystem* feedback = nullptr;
};

TEST_F(MarketVisualFeedbackSystemTest, EveryGainGetsItsOwnNumberThatRisesFadesAndGoesBack) {
    const double before = view->money();
    const std::vector<Vector3> places = {{0, 0, 30}, {5, 0, 31}, {-4, 0, 33}};
    // The gains are 12, 24 and 36, which add up to the 72 expected below. The last argument is
    // false, so no coin burst is asked for.
    for (size_t i = 0; i < places.size(); ++i)
        market->AddMoney(12.0 * static_cast<double>(i + 1), places[i], false);
    EXPECT_DOUBLE_EQ(view->money(), before + 72.0);
    ASSERT_EQ(Numbers().size(), places.size()) << "two were ready; the third is one more copy";
    EXPECT_EQ(NumbersInUse(), 3);
    // The offset is read from one number and used for all three, as they are copies of the same
    // template.
    const Vector3 offset = Numbers().front()->GetComponent<MoneyFeedback>()->_offset;
    for (size_t i = 0; i < places.size(); ++i) {
        TextLabel& label = Label(Numbers()[i]);
        EXPECT_EQ(label.text, ExtensionsUtil::ToShortUnitWithUnits(12.0 * static_cast<double>(i + 1)));
        EXPECT_FLOAT_EQ(label.color.a, 0.0f) << "it fades in";
        // No time has passed since the payments, so this is still the starting position, before
        // any rise.
        const Vector3 start = label.transform()->position();
        EXPECT_NEAR(glm::distance(start, places[i] + offset), 0.0f, 1e-4f);
    }

    Seconds(0.5);
    for (GameObject* number : Numbers()) {
        EXPECT_NEAR(Label(number).color.a, 1.0f, 0.05f) << "fully shown half way";
        // The places have y = 0, so offset.y is the starting height and anything above it shows
        // that the label rose.
        EXPECT_GT(Label(number).transform()->position().y, offset.y);
    }
    Seconds(0.2);
    for (GameObject* number : Numbers())
        EXPECT_NEAR(Label(number).color.a, 0.0f, 0.05f) << "gone after another fifth";
    // This brings the total to 0.5 + 0.2 + 0.35 = 1.05 s. A number turns invisible by 0.7 s but
    // remains in use until its rise ends.
    Seconds(0.35);
    EXPECT_EQ(NumbersInUse(), 0) << "each number goes back to the pool when it has risen";

    market->AddMoney(1.0, Vector3(0.0f), false);
    EXPECT_EQ(Numbers().size(), places.size()) << "a number that went back is used again";
}

TEST_F(MarketVisualFeedbackSystemTest, CoinBurstsComeOnlyWhenAskedAndReuseFinishedOnes) {
    market->AddMoney(5.0, Vector3(1.0f, 0.0f, 2.0f), false);
    EXPECT_FALSE(feedback->_moneyFX->isPlaying());

    market->AddMoney(5.0, Vector3(1.0f, 0.0f, 2.0f), true);
    ASSERT_EQ(feedback->mFXs.size(), 1u);
    EXPECT_TRUE(feedback->_moneyFX->isPlaying());
    // The burst plays one unit above the place of the payment: y = 0 becomes y = 1.
    EXPECT_NEAR(glm::distance(feedback->_moneyFX->transform()->position(), Vector3(1.0f, 1.0f, 2.0f)), 0.0f,
                1e-5f);

    // No time runs between the two payments, so the first burst is still playing.
    market->AddMoney(5.0, Vector3(0.0f), true);
    ASSERT_EQ(feedback->mFXs.size(), 2u) << "the only burst is busy: a copy is made";
    ParticleEmitter& copy = *feedback->mFXs[1];
    EXPECT_EQ(copy.transform()->parent(), feedback->_moneyFX->transform()->parent());
    EXPECT_EQ(copy.count, feedback->_moneyFX->count);
    EXPECT_TRUE(copy.isPlaying());

    // Twice the burst's lifetime of 0.5 s, so both emitters have finished and can serve the next
    // two payments.
    Seconds(1.0);
    market->AddMoney(5.0, Vector3(0.0f), true);
    market->AddMoney(5.0, Vector3(0.0f), true);
    EXPECT_EQ(feedback->mFXs.size(), 2u) << "finished bursts play again";
}

TEST_F(MarketVisualFeedbackSystemTest, SwitchedOffItShowsNoNumbers) {
    // Changed after the market was built, so the switch has to be read at the time of the payment.
    feedback->_showMoneyFeedback = false;
    market->AddMoney(5.0, Vector3(0.0f), false);
    EXPECT_EQ(NumbersInUse(), 0);
}

} // namespace
