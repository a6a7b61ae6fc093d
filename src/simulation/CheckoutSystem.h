#pragma once

#include <vector>

#include "platform/Component.h"

class CheckoutModel;
struct GeneratorStaticModel;

// The market's checkout counters, "CHECKOUT1" at index 0 to "CHECKOUT4" at index 3, and what the checkouts
// menu asks about hiring the next one. Hired counters come before the others.
class CheckoutSystem : public Component {
public:
    // A counter whose requirement reads so can be hired from the start.
    static constexpr const char* kNoRequirement = "none";

    // The counter with the shortest line among counter 0 and the hired ones after it; -1 when every counter
    // is full.
    int GetCheckoutIndex() const;
    bool IsCheckoutQueueFull() const;
    // Every counter works faster while the player holds a finger on one.
    void StartHoldUpEffect();
    void ClearHoldUpEffect();

    // How many counters may be hired now: those without a requirement and those whose required shop is built.
    int GetCurrentMaxCashiers() const;
    // How many counters are hired.
    int GetCurrentCountCashiers() const;
    // The record of the first counter that waits for a shop not built yet, or nothing.
    const GeneratorStaticModel* GetFirstRequerimentForNextCheckout() const;

    std::vector<CheckoutModel*> checkOutList;

private:
    // The static record of counter `number`, or nothing when the data has none.
    static const GeneratorStaticModel* CheckoutRecord(int number);
};
