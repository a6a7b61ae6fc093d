#pragma once

#include <functional>
#include <string>

#include "core/GeneratorStaticModel.h"
#include "platform/Component.h"
#include "platform/Math.h"

class ButtonPriceReactive;
class Label;

// The last row of the checkouts menu: the button that opens the next checkout, or, while the shop that
// checkout needs is not built, the name of that shop and a button that cannot be pressed.
//
// Template fields: refs "_button" (ButtonPriceReactive), "_titleLabel", "_descriptionLabel", "_btnLabel"
// (Labels); "_unlockedColor", "_lockedColor" (the description's colours).
class CheckoutHireSlot : public Component {
public:
    using HireCallback = std::function<void(const GeneratorStaticModel&)>;
    // The counter that never opens from this row.
    static constexpr const char* kNeverHired = "CHECKOUT5";

    Color _unlockedColor{1.0f};
    Color _lockedColor{1.0f};
    ButtonPriceReactive* _button = nullptr;
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Label* _btnLabel = nullptr;
    // The counter offered: its id, build cost and required shop.
    GeneratorStaticModel _model;
    HireCallback _hireCallback;
    // The counter may be hired now (its price is on the button).
    bool reachRequirement = false;

    void Deserialize(FieldReader& fields) override;

    // Offers `record` for hire; a click calls `hireCallback` with it.
    void SetModel(const GeneratorStaticModel& record, HireCallback hireCallback);
    // Shows that `record` waits for its shop; the button shows the price and cannot be pressed.
    void SetRequirementNotMet(const GeneratorStaticModel& record, bool reach);
    // Hides the row without a counter to offer; else the price follows the money.
    void Refresh();
    // The row's fixed texts in the current language.
    void OnTranslate();

private:
    // The button shows the price of opening counter `id` and is usable exactly when that goes through.
    void WatchQuote(const std::string& id);
};
