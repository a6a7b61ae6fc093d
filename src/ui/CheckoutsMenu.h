#pragma once

#include <string>
#include <vector>

#include "ui/MarketMenu.h"

class CanvasGroup;
class CheckoutHireSlot;
class CheckoutModel;
class CheckoutSystem;
class CheckoutUpgradeSlot;
class Label;
class LayoutGroup;
struct GeneratorStaticModel;

// The checkouts menu: one row per hired counter (its level, customers per minute, the line at it and its
// level-up), then the row that hires the next counter or names the shop it waits for. The rows are made once,
// at the first opening, and reused; while the menu is open they follow the simulation every frame.
//
// Opening plays the header, then lets the column of rows settle one frame before the rows fade in one after
// the other; closing slides the rows out.
//
// Template fields: those of MarketMenu; refs "_labelTotalCashiers", "_labelClientsPerMinute" (Labels),
// "_title", "_header" (CanvasGroups), "_upgradeSlotPrefab" (the hidden row every counter row copies),
// "_hireSlotPrefab" (the hire row), "_verticalLayout" (the column of rows); "_upgradeSlotTemplate" (the
// template the counter rows are made of).
class CheckoutsMenu : public MarketMenu {
public:
    // Seconds the column stays hidden while it settles, and between two rows fading in.
    static constexpr float kSettleDelay = 0.05f;
    static constexpr float kRowDelay = 0.05f;
    // Seconds before the first row slides out when the menu closes.
    static constexpr float kFirstRowOut = 0.1f;

    CheckoutSystem* _checkoutSystem = nullptr;
    Label* _labelTotalCashiers = nullptr;
    Label* _labelClientsPerMinute = nullptr;
    CanvasGroup* _title = nullptr;
    CanvasGroup* _header = nullptr;
    // The rows shown at the last refresh, in row order.
    std::vector<CanvasGroup*> _animatedSlots;
    CheckoutUpgradeSlot* _upgradeSlotPrefab = nullptr;
    std::string _upgradeSlotTemplate;
    CheckoutHireSlot* _hireSlotPrefab = nullptr;
    LayoutGroup* _verticalLayout = nullptr;
    bool isPopulated = false;
    std::vector<CheckoutUpgradeSlot*> _upgradeSlots;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;

    // Before each opening: the counter rows the first time, then every row in place and shown.
    void Populate();
    // The rows of the hired counters, the hire row and the totals; `forceSlotsVisible` shows every row at
    // once.
    void RefreshData(bool forceSlotsVisible);
    // One level of `model`, when it goes through.
    void UpgradeClicked(CheckoutModel& model);
    // A level-up button let go.
    void UpgradeReleased(CheckoutModel& model);
    // Opens the counter of `record`, when it goes through.
    void HireClicked(const GeneratorStaticModel& record);

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    // The rows' reveal after opening, one step per frame once the menu is on screen.
    enum class Reveal { None, WaitActive, Settling, Rebuild, FadeIn };

    void AdvanceReveal(float deltaTime);
    void BindServices();

    Reveal _reveal = Reveal::None;
    float _revealTime = 0.0f;
    float _revealDuration = 0.0f;
};
