#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "layout/LayoutChecker.h"
#include "layout/LayoutFixture.h"
#include "platform/EstimatedTextMeasurer.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"

namespace {

using Kind = LayoutFinding::Kind;

// A finding the checker must make: its kind and the paths it names.
struct Expected {
    Kind kind;
    std::string path;
    std::string otherPath;
};

// Fixture templates opened together at one window size, and every finding they must give.
struct FixtureCase {
    const char* name;
    std::vector<const char*> templates;
    Screen window;
    LayoutRules rules;
    std::vector<Expected> expected;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const FixtureCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

constexpr Screen kPhone{540, 960};
constexpr Screen kTallPhone{1080, 2340};
constexpr Screen kDesktop{1280, 720};

LayoutRules Comfort() {
    LayoutRules rules;
    rules.strictness = LayoutRules::Strictness::Comfort;
    return rules;
}

// A status bar of 50 pixels above and a home bar of 30 below, on the small phone.
LayoutRules WithSafeArea() {
    LayoutRules rules;
    rules.safeArea = ScreenRect{0.0f, 50.0f, 540.0f, 880.0f};
    return rules;
}

// The tip's canvas follows the world, drawn below the interface.
LayoutRules WithWorldTips() {
    LayoutRules rules;
    rules.worldCanvases = {"Tip(Clone)"};
    return rules;
}

// The same, at a moment that must show every tip whole.
LayoutRules WithTipsClearOfTheHud() {
    LayoutRules rules = WithWorldTips();
    rules.tipsClearOfInterface = true;
    return rules;
}

const std::vector<Expected> kLabelFaults = {
    {Kind::Overflow, "Labels(Clone)/TooWide", ""},
    {Kind::Overflow, "Labels(Clone)/TooTall", ""},
    {Kind::Overflow, "Labels(Clone)/Lines", ""},
};

const FixtureCase kCases[] = {
    // Too wide on one line, too tall once wrapped, two lines in the height of one; the label
    // that fits, and the one that fits once wrapped, are not reported. Text scales with the
    // canvas, so every window finds the same.
    {"LabelsOnAPhone", {"labels"}, kPhone, {}, kLabelFaults},
    {"LabelsOnATallPhone", {"labels"}, kTallPhone, {}, kLabelFaults},
    {"LabelsOnADesktop", {"labels"}, kDesktop, {}, kLabelFaults},
    // Real widths: the Russian text is wider and the Chinese exactly an em a character.
    {"RussianAndChinese",
     {"languages"},
     Screen{1080, 1920},
     {},
     {{Kind::Overflow, "Languages(Clone)/RussianTooWide", ""},
      {Kind::Overflow, "Languages(Clone)/ChineseTooWide", ""}}},
    // Two siblings that share a strip; a button inside its row, and a close button on a card,
    // are parts of them; a faded-out button is not there; a toggle half past the right edge.
    {"Buttons",
     {"buttons"},
     kPhone,
     {},
     {{Kind::Overlap, "Buttons(Clone)/Left", "Buttons(Clone)/Right"},
      {Kind::OffScreen, "Buttons(Clone)/Edge", ""}}},
    // A panel on a higher canvas that does not hide the button below it: both can be tapped.
    {"ButtonUnderAPanel",
     {"hud", "toast"},
     kPhone,
     {},
     {{Kind::Overlap, "Hud(Clone)/Shop", "Toast(Clone)/Panel/Dismiss"}}},
    // A popup's backdrop covers the whole screen: what lies below cannot be tapped.
    {"ButtonUnderAPopup", {"hud", "popup"}, kPhone, {}, {}},
    // A tip over the world passes under the HUD, which takes the tap where they meet; a canvas
    // not known to follow the world gets no such pass.
    {"WorldTipUnderTheHud", {"hud", "tip"}, kPhone, WithWorldTips(), {}},
    // Where tips must show whole, the same tip under the HUD's top bar is a fault.
    {"WorldTipHiddenByTheHud",
     {"hud", "tip"},
     kPhone,
     WithTipsClearOfTheHud(),
     {{Kind::Overlap, "Tip(Clone)/Mark", "Hud(Clone)/TopBar"}}},
    {"CanvasBelowTheHud",
     {"hud", "tip"},
     kPhone,
     {},
     {{Kind::Overlap, "Tip(Clone)/Mark", "Hud(Clone)/Shop"}}},
    // Rows scrolled out of the viewport, even below the screen, are hidden by its mask.
    {"ScrolledList", {"list"}, kPhone, {}, {}},
    // Tap targets and text must keep clear of the bars; the top bar's background need not.
    {"SafeArea",
     {"hud"},
     kPhone,
     WithSafeArea(),
     {{Kind::OffScreen, "Hud(Clone)/Shop", ""},
      {Kind::OffScreen, "Hud(Clone)/Settings", ""},
      {Kind::OffScreen, "Hud(Clone)/Version", ""}}},
    {"SmallSizesPassAtFit", {"hud"}, kPhone, {}, {}},
    {"SmallSizesFailAtComfort",
     {"hud"},
     kPhone,
     Comfort(),
     {{Kind::SmallTarget, "Hud(Clone)/Settings", ""}, {Kind::SmallText, "Hud(Clone)/Version", ""}}},
};

class LayoutCheckerTest : public LayoutFixture, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(LayoutCheckerTest, FindsExactlyTheFaultsOfTheFixture) {
    const FixtureCase& scenario = GetParam();
    SetWindow(scenario.window);
    for (const char* name : scenario.templates)
        ASSERT_NE(OpenFixture(name), nullptr);
    const auto findings = Check(scenario.rules);

    using Key = std::tuple<Kind, std::string, std::string>;
    std::vector<Key> found;
    for (const auto& finding : findings)
        found.emplace_back(finding.kind, finding.path, finding.otherPath);
    std::vector<Key> wanted;
    for (const auto& expected : scenario.expected)
        wanted.emplace_back(expected.kind, expected.path, expected.otherPath);
    std::sort(found.begin(), found.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(found, wanted) << LayoutChecker::Describe(findings);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutCheckerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LayoutCheckerReportTest : public LayoutFixture {};

TEST_F(LayoutCheckerReportTest, AFindingNamesThePathTheTextTheSizesAndTheWindow) {
    SetWindow(Screen{1080, 1920});
    ASSERT_NE(OpenFixture("languages"), nullptr);
    const auto findings = Check();
    const auto tooWide = std::find_if(findings.begin(), findings.end(), [](const LayoutFinding& finding) {
        return finding.path == "Languages(Clone)/RussianTooWide";
    });
    ASSERT_NE(tooWide, findings.end()) << LayoutChecker::Describe(findings);
    EXPECT_EQ(tooWide->text, "Ежедневная награда");
    EXPECT_GT(tooWide->measured.x, 480.0f);
    EXPECT_FLOAT_EQ(tooWide->available.x, 480.0f);
    EXPECT_FLOAT_EQ(tooWide->available.y, 60.0f);
    const std::string line = LayoutChecker::Describe(*tooWide);
    for (const char* part : {"1080x1920", "overflow", "Languages(Clone)/RussianTooWide", "Ежедневная награда",
                             "has 480.0x60.0 px"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " missing from: " << line;
    // One line a finding, even for text of several lines.
    ASSERT_NE(OpenFixture("labels"), nullptr);
    const auto more = Check();
    const std::string all = LayoutChecker::Describe(more);
    EXPECT_EQ(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')), more.size()) << all;
    EXPECT_NE(all.find("\"First line\\nSecond line\""), std::string::npos) << all;
}

TEST_F(LayoutCheckerReportTest, TheRealFontsAreWhatTellTheRussianLabelDoesNotFit) {
    // The estimate would let the label through: only the font's own widths catch it.
    SetWindow(Screen{1080, 1920});
    ASSERT_NE(OpenFixture("languages"), nullptr);
    EstimatedTextMeasurer estimate;
    const auto estimated = LayoutChecker(estimate, {}).Check(engine->scene());
    EXPECT_TRUE(std::none_of(estimated.begin(), estimated.end(), [](const LayoutFinding& finding) {
        return finding.path == "Languages(Clone)/RussianTooWide";
    })) << LayoutChecker::Describe(estimated);
    // Chinese comes from the CJK font of the chain, each character a full em.
    EXPECT_NEAR(RealFonts().MeasureWidth("每日奖励", 40.0f), 160.0f, 0.01f);
    EXPECT_GE(RealFonts().files().size(), 2u);
}

TEST_F(LayoutCheckerReportTest, ASubtreeIsCheckedWithoutTheRestOfTheScreen) {
    SetWindow(kPhone);
    ASSERT_NE(OpenFixture("hud"), nullptr);
    GameObject* toast = OpenFixture("toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(Check().size(), 1u) << "the whole scene: the toast's button overlaps the HUD's";
    const GameObject* panel = toast->transform().Find("Panel")->gameObject();
    EXPECT_TRUE(LayoutChecker(RealFonts(), {}).Check(*panel).empty());
    // Seen alone, a subtree still knows where its parent put it: off the screen is off the screen.
    toast->transform().Find("Panel")->gameObject()->GetComponent<RectTransform>()->anchoredPosition.x =
        400.0f;
    const auto moved = LayoutChecker(RealFonts(), {}).Check(*panel);
    ASSERT_EQ(moved.size(), 2u) << LayoutChecker::Describe(moved);
    EXPECT_EQ(moved[0].kind, Kind::OffScreen);
    EXPECT_EQ(moved[0].path, "Toast(Clone)/Panel");
    // A group without a rectangle of its own is placed where the panel is.
    GameObject* group =
        engine->scene().CreateObject("Group", &toast->transform().Find("Panel")->gameObject()->transform());
    toast->transform().Find("Panel/Dismiss")->SetParent(&group->transform(), false);
    const auto grouped = LayoutChecker(RealFonts(), {}).Check(*group);
    ASSERT_EQ(grouped.size(), 1u) << LayoutChecker::Describe(grouped);
    EXPECT_EQ(grouped[0].path, "Toast(Clone)/Panel/Group/Dismiss");
    EXPECT_FLOAT_EQ(grouped[0].rect.x, moved[1].rect.x);
}

} // namespace
