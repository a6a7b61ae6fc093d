/*
 * Slider values are set from code, without pointer input, and checked through the value held, the
 * fill rectangle's anchor and the list of announced changes. The fixture's listener fills that
 * list, so a test can tell a silent update from an announced one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        GameObject* bar = MakeElement(MakeCanvas("Canvas"), "Bar", Vector2(0.0f), Vector2(400.0f, 20.0f));
        slider = bar->AddComponent<Slider>();
        fill = MakeElement(bar, "Fill", Vector2(0.0f), Vector2(0.0f))->GetComponent<RectTransform>();
        // MakeElement pins both anchors to one corner. Opened to 1 with a zero sizeDelta, the fill
        // covers the bar, and its width is 400 times anchorMax.x.
        fill->anchorMax = Vector2(1.0f);
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([this](float value) { changes.push_back(value); });
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
};

struct ValueCase {
    float minValue;
    float maxValue;
    float given;
    float held;
    float normalized;
};

class SliderValues : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValues, ValuesAreHeldInsideTheRange) {
    const ValueCase value = GetParam();
    slider->SetRange(value.minValue, value.maxValue);
    slider->SetValue(value.given);
    EXPECT_FLOAT_EQ(slider->value(), value.held);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), value.normalized);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, value.normalized);
    EXPECT_FLOAT_EQ(fill->screenRect().width, 400.0f * value.normalized);
}

// NaN falls back to the minimum, infinity is cut to the maximum, and the empty range 5 to 5 gives
// a normalized value of 0, where dividing by the range would be 0 / 0.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderValues,
                         ::testing::Values(ValueCase{0.0f, 1.0f, 0.25f, 0.25f, 0.25f},
                                           ValueCase{0.0f, 1.0f, 1.5f, 1.0f, 1.0f},
                                           ValueCase{0.0f, 1.0f, -2.0f, 0.0f, 0.0f},
                                           ValueCase{0.0f, 37.0f, 36.0f, 36.0f, 36.0f / 37.0f},
                                           ValueCase{10.0f, 20.0f, INFINITY, 20.0f, 1.0f},
                                           ValueCase{0.0f, 1.0f, NAN, 0.0f, 0.0f},
                                           ValueCase{5.0f, 5.0f, 7.0f, 5.0f, 0.0f}));

TEST_F(SliderTest, OnlyRealChangesAreAnnounced) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    // 3 is held as 1 and announced; 4 is held as 1 too, so nothing changes and the listener stays
    // silent.
    slider->SetValue(3.0f);
    slider->SetValue(4.0f);
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);

    // A range shrinking under the value pulls it in and says so.
    slider->SetRange(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(changes.back(), 0.5f);
    // The fill is measured from the new minimum: (0.5 - 0.5) / (2 - 0.5) = 0.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
}

} // namespace
