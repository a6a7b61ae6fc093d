/*
 * Registers employees with the bubble controller, starts and stops its two bubble sets, and lets
 * engine time run to see bubbles appear, follow and expire. While a bubble is up, its employee
 * moves from allEmployee to a slot of the shown set, and comes back when the bubble ends. Set 0
 * keeps its bubble objects in temp1 and set 1 in temp2; a finished bubble is switched off and its
 * object stays in the list for the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "core/GameComponents.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "world/EmojiCtrl.h"

namespace {

// The bubble layer over a portrait screen, with the game's bubble templates, and a camera looking down at
// a few employees standing in a row.
class EmojiCtrlTest : public EngineFixture {
protected:
    EmojiCtrlTest() {
        GameComponents::Register(engine->components());
        GameObject* cameraObject = engine->scene().CreateObject("MainCamera");
        cameraObject->tag = Camera::kMainCameraTag;
        cameraObject->transform().SetEulerAngles(Vector3(50.0f, 0.0f, 0.0f));
        // Pulled back 50 units along its own forward direction, the camera looks straight at the
        // origin, near which the employees stand.
        cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f) -
                                              cameraObject->transform().forward() * 50.0f);
        cameraObject->AddComponent<Camera>()->orthographicSize = 10.0f;

        GameObject* canvas = engine->scene().CreateObject("EmojiLayer");
        canvas->AddComponent<Canvas>();
        GameObject* layer = engine->scene().CreateObject("Bubbles", &canvas->transform());
        // The layer stays inactive until its rectangle and both template lists are set, so the
        // controller becomes active with complete data.
        layer->SetActive(false);
        auto* rect = layer->AddComponent<RectTransform>();
        rect->anchorMin = Vector2(0.0f);
        rect->anchorMax = Vector2(1.0f);
        rect->sizeDelta = Vector2(0.0f);
        emoji = layer->AddComponent<EmojiCtrl>();
        emoji->emojiPart1 = {"supermarket/emoji/angry_1", "supermarket/emoji/angry_2"};
        emoji->emojiPart2 = {"supermarket/emoji/happy_1"};
        layer->SetActive(true);
        Frames(1);
    }

    GameObject* Employee(float x) {
        GameObject* employee = engine->scene().CreateObject("employee");
        employee->transform().localPosition = Vector3(x, 0.0f, 0.0f);
        emoji->AddEmployeeTransform(&employee->transform());
        return employee;
    }
    // Counts active bubbles, which can be fewer than the list's size because finished ones stay in
    // it.
    int BubblesUp(const std::vector<GameObject*>& pool) const {
        int up = 0;
        for (const GameObject* bubble : pool)
            up += bubble->activeSelf() ? 1 : 0;
        return up;
    }

    EmojiCtrl* emoji = nullptr;
};

TEST_F(EmojiCtrlTest, ABubbleComesOverAnEmployeeFollowsItAndGoesAfterItsTime) {
    GameObject* only = Employee(2.0f);
    // Employee() has already registered this transform, so this second call is the duplicate that
    // must be ignored.
    emoji->AddEmployeeTransform(&only->transform());
    ASSERT_EQ(emoji->allEmployee.size(), 1u) << "an employee registers once";
    emoji->StartEmoji(0);
    ASSERT_EQ(emoji->temp1.size(), 1u);
    // No frame has run since StartEmoji, so the first bubble has to come within the call itself.
    EXPECT_EQ(BubblesUp(emoji->temp1), 1);
    EXPECT_EQ(emoji->angryEmployee1[0].transform, &only->transform()) << "the only free employee gets it";
    EXPECT_TRUE(emoji->allEmployee.empty());

    only->transform().localPosition = Vector3(-3.0f, 0.0f, 4.0f);
    Frames(2);
    const Vector3 screen = Camera::main()->WorldToScreenPoint(only->transform().position());
    const Screen& size = engine->screen();
    // The screen point becomes an offset from the middle in canvas units, with y turned over. On a
    // screen 1000 wide and 2000 high, with prop 1.08, the point (750, 400) gives x = 250 * 1.08 =
    // 270 and y = 600 * 1.08 = 648, plus kRaise. The halves are integer divisions.
    const Vector2 expected(
        (screen.x - static_cast<float>(size.width / 2)) * emoji->prop,
        (static_cast<float>(size.height) - screen.y - static_cast<float>(size.height / 2)) * emoji->prop +
            EmojiCtrl::kRaise);
    const Vector2 placed = emoji->temp1[0]->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(placed.x, expected.x, 0.01f);
    EXPECT_NEAR(placed.y, expected.y, 0.01f);
    EXPECT_FLOAT_EQ(emoji->prop, Canvas::kReferenceWidth / static_cast<float>(size.width));

    Seconds(emoji->lifeTime + 0.05);
    EXPECT_EQ(BubblesUp(emoji->temp1), 0);
    EXPECT_EQ(emoji->angryEmployee1[0].transform, nullptr);
    ASSERT_EQ(emoji->allEmployee.size(), 1u) << "the employee can grumble again";
}

TEST_F(EmojiCtrlTest, BubblesKeepComingWhileShownAndReuseTheirObjects) {
    for (int i = 0; i < 4; ++i)
        Employee(static_cast<float>(i) * 2.0f);
    emoji->StartEmoji(0);
    int mostUp = 0;
    // Forty steps of half a second cover 20 s, long enough for many bubbles to come and go, so a
    // missing reuse would show as a growing temp1.
    for (int step = 0; step < 40; ++step) {
        Seconds(0.5);
        mostUp = std::max(mostUp, BubblesUp(emoji->temp1));
    }
    EXPECT_GE(mostUp, 1);
    EXPECT_LE(emoji->temp1.size(), 3u) << "a bubble lives 1.5 s and one comes every 1 to 2 s";
    EXPECT_EQ(emoji->emojiCount, BubblesUp(emoji->temp1));
    EXPECT_TRUE(emoji->temp2.empty());
}

TEST_F(EmojiCtrlTest, WithNoFreeEmployeeNoBubbleComesButTheStepsGoOn) {
    GameObject* away = Employee(0.0f);
    away->SetActive(false);
    emoji->StartEmoji(0);
    Seconds(5.0);
    EXPECT_TRUE(emoji->temp1.empty());
    away->SetActive(true);
    // Just over the longest gap of 2 s, so at least one step falls inside the wait. A single
    // employee carries one bubble at a time, which keeps the list at one object.
    Seconds(2.1);
    EXPECT_EQ(emoji->temp1.size(), 1u) << "the next step finds the employee back at work";
}

TEST_F(EmojiCtrlTest, StoppedNoNewBubbleComesAndTheOneUpStillGoes) {
    Employee(0.0f);
    Employee(3.0f);
    emoji->StartEmoji(0);
    // Stopping right after the start leaves the first bubble up; the second employee is still
    // free, so a schedule left running would have someone to pick.
    emoji->StopEmoji();
    EXPECT_FALSE(emoji->isShow);
    EXPECT_EQ(BubblesUp(emoji->temp1), 1);
    Seconds(5.0);
    EXPECT_EQ(BubblesUp(emoji->temp1), 0);
    EXPECT_EQ(emoji->temp1.size(), 1u);

    emoji->StartEmoji(1);
    EXPECT_EQ(emoji->emojiType, 1);
    EXPECT_EQ(BubblesUp(emoji->temp2), 1) << "the happy set";
    emoji->StartEmoji(0);
    EXPECT_EQ(emoji->emojiType, 1) << "a set that shows must be stopped first";
}

TEST_F(EmojiCtrlTest, AnEmployeeWhoseShopWasRebuiltIsForgotten) {
    GameObject* gone = Employee(0.0f);
    engine->scene().Destroy(gone);
    // The controller was given a raw transform pointer, so it must drop the entry of a destroyed
    // employee before using it.
    Frames(1);
    emoji->StartEmoji(0);
    EXPECT_TRUE(emoji->temp1.empty());
    EXPECT_TRUE(emoji->allEmployee.empty());
}

} // namespace
