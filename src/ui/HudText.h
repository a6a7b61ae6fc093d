#pragma once

#include <string>

// The texts of the HUD along the top of the screen.
class HudText {
public:
    // A number and its unit, styled apart on the HUD.
    struct Split {
        std::string number;
        std::string unit;
    };

    // The money in short form: "1.23" and "M".
    static Split Money(double money);
    // The income per minute as "CM_PER_MIN" writes it, with the short form and unit.
    static std::string PerMinute(double income);
    // The gems without decimals, unit appended ("3M" for 2,500,000).
    static std::string Gems(int gems);
};
