#include <gtest/gtest.h>

#include "platform/EstimatedTextMeasurer.h"
#include "platform/TextLabel.h"

namespace {

// A sign's text keeps its size while it fits its board and shrinks, just enough, where it would not.
TEST(TextLabelTest, TextWiderThanItsWidthIsDrawnJustSmallEnoughToFit) {
    EstimatedTextMeasurer measurer;
    TextLabel label;
    label.text = "Boulangerie";
    label.size = 0.8f;
    const float natural = measurer.MeasureWidth(label.text, 100.0f) / 100.0f * label.size;

    label.width = 0.0f;
    EXPECT_FLOAT_EQ(label.FittedSize(measurer), 0.8f) << "no width, no limit";
    label.width = natural * 2.0f;
    EXPECT_FLOAT_EQ(label.FittedSize(measurer), 0.8f) << "room to spare";
    label.width = natural / 2.0f;
    EXPECT_FLOAT_EQ(label.FittedSize(measurer), 0.4f) << "half the room, half the size";
    const float fitted = label.FittedSize(measurer);
    EXPECT_NEAR(measurer.MeasureWidth(label.text, 100.0f) / 100.0f * fitted, label.width, 1e-4f);
    label.text.clear();
    EXPECT_FLOAT_EQ(label.FittedSize(measurer), 0.8f) << "nothing to fit";
}

} // namespace
