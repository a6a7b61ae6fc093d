#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "layout/MenuStage.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "simulation/ParkingVisualModel.h"
#include "world/QuickJumpController.h"

namespace {

// What of `rect` lies on a screen of `window`.
ScreenRect OnScreen(const ScreenRect& rect, const Screen& window) {
    const float left = std::max(rect.x, 0.0f);
    const float top = std::max(rect.y, 0.0f);
    const float right = std::min(rect.x + rect.width, static_cast<float>(window.width));
    const float bottom = std::min(rect.y + rect.height, static_cast<float>(window.height));
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.width > 0.0f && a.height > 0.0f && b.width > 0.0f && b.height > 0.0f && a.x < b.x + b.width &&
           b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a sign's board (a unit cube scaled to the board) stands on the screen.
ScreenRect BoardOnScreen(const Transform& board) {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            const Vector3 point =
                Camera::main()->WorldToScreenPoint(board.TransformPoint(Vector3(x, y, 0.0f)));
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

// The quick-jump tags at their furthest out, on the start view, stand at the screen's edge and leave the tips
// over the world and the signs beside them free: the layout check lets tips pass under the interface and does
// not see the world's signs, so it cannot see a tag that hides one.
class QuickJumpTagsTest : public MenuStage, public ::testing::WithParamInterface<Screen> {};

TEST_P(QuickJumpTagsTest, TagsOutLeaveTheStartViewsTipsFree) {
    SetWindow(GetParam());
    OpenGame(1.0);
    GamePlaySytem::BuffCd.officeFreeGemsCD = 0;
    MarketView::Current()->ModifyMoney(1e15);
    QuickJumpController& jump = *QuickJumpController::instance;
    jump.SetMoneyState(QuickJumpController::kParkingFee, true);
    Seconds(1.5);
    for (const RectTransform* tag : {jump.parkingTag, jump.officeTag, jump.moneyTag})
        ASSERT_GT(tag->anchoredPosition.x, jump.tagPosX[0]) << tag->gameObject()->name << " is out";

    GameObject* tips = engine->scene().FindRoot("PopTipsCanvas");
    ASSERT_NE(tips, nullptr);
    int shownTips = 0;
    for (const RectTransform* tag : {jump.parkingTag, jump.officeTag, jump.moneyTag}) {
        const ScreenRect shown = OnScreen(tag->screenRect(), GetParam());
        for (const RectTransform* tip : tips->GetComponentsInChildren<RectTransform>()) {
            const GameObject* object = tip->gameObject();
            if (!object->activeInHierarchy() || object->transform().parent() == nullptr ||
                object->transform().parent()->gameObject() == tips || object->name == "PopTips")
                continue;
            // One tip: a child of the tips' layer.
            if (object->transform().parent()->gameObject()->name != "PopTips") continue;
            ++shownTips;
            EXPECT_FALSE(Overlap(shown, OnScreen(tip->screenRect(), GetParam())))
                << tag->gameObject()->name << " covers the tip " << object->name;
        }
    }
    EXPECT_GT(shownTips, 0) << "the start view shows tips";

    // Where a player looks for them: against the screen's left edge, also on a window wider than the column.
    for (const RectTransform* tag : {jump.parkingTag, jump.officeTag, jump.moneyTag}) {
        const ScreenRect rect = tag->screenRect();
        EXPECT_LT(rect.x, 0.0f) << tag->gameObject()->name << " comes in from the screen's edge";
        EXPECT_GT(rect.x + rect.width, 0.0f) << tag->gameObject()->name << " is on the screen";
    }
    // The boards of the office's and the lot's signs, next to the tags, stay readable.
    const MarketView& view = *MarketView::Current();
    const Transform* office = view.GetTransformForZone("OFFICE");
    ASSERT_NE(office, nullptr);
    ASSERT_NE(view._parkingVisualModel, nullptr);
    ASSERT_NE(view._parkingVisualModel->_parkingCountDisplayer, nullptr);
    for (const Transform* board :
         {office->FindDeep("Sign"), view._parkingVisualModel->_parkingCountDisplayer->FindDeep("Panel")}) {
        ASSERT_NE(board, nullptr);
        const ScreenRect shown = BoardOnScreen(*board);
        for (const RectTransform* tag : {jump.parkingTag, jump.officeTag, jump.moneyTag})
            EXPECT_FALSE(Overlap(tag->screenRect(), shown))
                << tag->gameObject()->name << " hides the sign of "
                << board->parent()->parent()->gameObject()->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, QuickJumpTagsTest,
                         ::testing::Values(Screen{540, 960}, Screen{1080, 2340}, Screen{1280, 720}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
