/*
 * Builds the HUD's money, income and gem texts from the short number forms of ExtensionsUtil.
 */
#include "ui/HudText.h"

#include "common/ExtensionsUtil.h"
#include "common/LocalizedText.h"
#include "ui/TextFormat.h"

HudText::Split HudText::Money(double money) {
    Split split;
    // The call returns the digits and fills split.unit through its second argument, so both parts
    // come from the same rounding.
    split.number = ExtensionsUtil::ToShortUnit(money, split.unit);
    return split;
}

std::string HudText::PerMinute(double income) {
    return TextFormat::Format(LocalizedText("CM_PER_MIN", "COMMON"),
                              {ExtensionsUtil::ToShortUnitWithUnits(income)});
}

std::string HudText::Gems(int gems) {
    std::string unit;
    const std::string number = ExtensionsUtil::ToShortNeverDecimalsInUnit(gems, unit);
    return number + unit;
}
