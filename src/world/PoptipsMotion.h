#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

// The icon of one tip over the world: it bobs above its place for ever, and a tap on it does what its kind
// says (collects the money waiting there, or opens the menu of what can be bought there).
//
// Template fields:
//   "tipsType": the tip's kind, a TipsType number ("type" names the component in a template)
class PoptipsMotion : public Component {
public:
    // What a tip stands for; the numbers are those of the scene files.
    enum class TipsType {
        none = 0,
        money = 1,
        parking = 2,
        build = 3,
        gems = 4,
        upgrade = 5,
        video = 6,
        vipcar = 7
    };

    // How far above its place the icon rises, in interface units.
    static constexpr float kBobHeight = 50.0f;
    // Seconds of one way up or down.
    static constexpr float kBobSeconds = 0.5f;

    void Deserialize(FieldReader& fields) override;
    void Start() override;

    // The tap on the tip.
    void OnTipsClick();

    TipsType type = TipsType::none;
    // What a money or VIP tap runs; its owner sets it.
    std::function<void()> specialMoneyClick;

private:
    // The object named like the tip: the icon's parent.
    const std::string& TipName() const;
};
