/*
 * Runs ten tutorial steps at three window sizes and checks that the guide's dialog and the step's
 * target are both on the screen and do not cover each other. Each case opens the game with the
 * tutorial finished, stores the step, opens the menu it needs and only then runs the guide. The
 * rectangles come from the marker's click area and the dialog's transform, both in window pixels.
 * A pixel of slack absorbs rounding in either comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "layout/MenuStage.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialMarker.h"
#include "ui/UISystem.h"

namespace {

// A step of the tutorial with a target, and how the game gets there: the step stored, its menu opened.
struct TargetStep {
    const char* name;
    int step;
    // Empty when the step needs nothing opened after the game starts; the test checks for this,
    // since calling an empty std::function throws.
    std::function<void(MenuStage&)> open;
};

void OpenFruitShop(MenuStage& stage) {
    stage.engine->Shared<MenuOpeners>().ShowSellingPointMenu(*MarketView::Current()->FindModel("FRUIT"));
}
// The tab is captured by value because the returned function outlives this call.
// UISystem::instance is read only when a case runs, as the step table is built before any scene
// exists.
std::function<void(MenuStage&)> OpenOffice(int tab) {
    return [tab](MenuStage&) { UISystem::instance->ShowOfficeManagerMenu(tab); };
}
// The quoted price is added first so the purchase can be paid for. A failed ASSERT leaves only
// this helper, not the test that called it.
void BuildTheButchers(MenuStage& stage) {
    MarketView& view = *MarketView::Current();
    view.ModifyMoney(view.QuoteNextShop().shownPrice);
    ASSERT_TRUE(view.BuildNextShop());
    stage.Seconds(8.0);
}

const TargetStep kSteps[] = {
    {"FruitShop", 4, nullptr},          {"LevelUp", 5, OpenFruitShop},
    {"ShopBack", 6, OpenFruitShop},     {"VendingMachine", 7, nullptr},
    {"FeeBooth", 8, nullptr},           {"Office", 9, nullptr},
    {"FreeGemsTab", 11, OpenOffice(0)}, {"TakeGems", 12, OpenOffice(1)},
    {"OfficeBack", 13, OpenOffice(1)},  {"Researches", 15, BuildTheButchers},
};

constexpr Screen kWindows[] = {{540, 960}, {1080, 2340}, {1280, 720}};

bool Inside(const ScreenRect& rect, const Screen& screen) {
    constexpr float kRounding = 1.0f;
    return rect.x >= -kRounding && rect.y >= -kRounding && rect.x + rect.width <= screen.width + kRounding &&
           rect.y + rect.height <= screen.height + kRounding;
}
// A gap along one axis is enough. With a ending at x = 300 and b starting at 299, 300 <= 299 + 1
// holds, so a one-pixel overlap still counts as apart.
bool Apart(const ScreenRect& a, const ScreenRect& b) {
    constexpr float kRounding = 1.0f;
    return a.x + a.width <= b.x + kRounding || b.x + b.width <= a.x + kRounding ||
           a.y + a.height <= b.y + kRounding || b.y + b.height <= a.y + kRounding;
}

// The tuple's order must match the order of the generators given to Combine below.
class TutorialDialogPlacementTest : public MenuStage,
                                    public ::testing::WithParamInterface<std::tuple<Screen, TargetStep>> {};

// Wherever a step's target stands, on any screen shape, the guide's dialog stays on the screen and leaves the
// target, with its marker, free to tap.
TEST_P(TutorialDialogPlacementTest, TheDialogLeavesTheTargetFree) {
    const auto& [window, step] = GetParam();
    SetWindow(window);
    // The game opens with nothing of the tutorial on screen, then the step is made the current one.
    engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
    OpenGame(1.0);
    TutorialController& tutorial = *TutorialController::_instance;
    tutorial.SetStep(step.step);
    if (step.open) step.open(*this);
    Seconds(1.0);
    tutorial.RunGuide(static_cast<GuideStep>(step.step));
    Seconds(1.0);

    GameObject* shown = tutorial.ShownMarker();
    ASSERT_NE(shown, nullptr) << "step " << step.step << " shows its marker";
    const auto* marker = shown->GetComponent<TutorialMarker>();
    ASSERT_NE(marker, nullptr);
    // Guards against measuring a marker left over from another step.
    ASSERT_EQ(marker->_step, step.step);
    ASSERT_TRUE(marker->ClickArea().has_value()) << "the marker found its target";
    const ScreenRect target = *marker->ClickArea();
    const ScreenRect dialog = tutorial._dialog->GetComponent<RectTransform>()->screenRect();
    ASSERT_TRUE(tutorial._dialog->activeInHierarchy());
    EXPECT_TRUE(Inside(target, window)) << "the target is on the screen";
    EXPECT_TRUE(Inside(dialog, window)) << "the dialog is on the screen";
    EXPECT_TRUE(Apart(dialog, target))
        << "dialog " << dialog.x << "," << dialog.y << " " << dialog.width << "x" << dialog.height
        << ", target " << target.x << "," << target.y << " " << target.width << "x" << target.height;
}

// Gives names such as "LevelUp_540x960"; gtest needs them unique and made of letters, digits and
// underscores.
std::string NameOf(const ::testing::TestParamInfo<std::tuple<Screen, TargetStep>>& info) {
    const auto& [window, step] = info.param;
    return std::string(step.name) + "_" + std::to_string(window.width) + "x" + std::to_string(window.height);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialDialogPlacementTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::ValuesIn(kSteps)),
                         NameOf);

} // namespace
