/*
 * Keeps a pool of counter rows and one hire row in step with the CheckoutSystem. Populate must
 * come first: it finds the system, builds the pool once and calls RefreshData, which assigns
 * counters to rows and lists in _animatedSlots the rows that take part in the animations.
 * ShowAnimatedInternal starts the header and sets _reveal; Update then moves the reveal on by at
 * most one step per frame and refreshes the active rows. Clicks go from a row through the lambdas
 * given in RefreshData to MarketView and end in another RefreshData.
 */
#include "ui/CheckoutsMenu.h"

#include <cmath>

#include "common/LocalizedText.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefabLibrary.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "ui/CheckoutHireSlot.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/TextFormat.h"
#include "ui/UIAnimations.h"

namespace {

CanvasGroup* GroupOf(Component* row) {
    return row ? row->gameObject()->GetComponent<CanvasGroup>() : nullptr;
}

void SetShown(Component* component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown)
        component->gameObject()->SetActive(shown);
}

void MakeTransparent(Component* row) {
    if (CanvasGroup* group = GroupOf(row)) group->alpha = 0.0f;
}

// The record a hire row needs: the counter's id, its price and the shop it waits for.
GeneratorStaticModel HireRecord(const GeneratorStaticModel& source) {
    // The remaining fields keep their defaults, so a hire row and its callback must not rely on
    // them.
    GeneratorStaticModel record;
    record.id = source.id;
    record.build_cost = source.build_cost;
    record.requirement = source.requirement;
    return record;
}

// The pointer refers into the game's own table and is not owned; null means there is no game or no
// record under that number's id.
const GeneratorStaticModel* StaticCheckout(int number) {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return nullptr;
    const auto found = game->_generatorStaticModels.find(ZoneId::Checkout(number));
    return found == game->_generatorStaticModels.end() ? nullptr : &found->second;
}

} // namespace

void CheckoutsMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_labelTotalCashiers", _labelTotalCashiers);
    fields.ReadRef("_labelClientsPerMinute", _labelClientsPerMinute);
    fields.ReadRef("_title", _title);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_upgradeSlotPrefab", _upgradeSlotPrefab);
    fields.Read("_upgradeSlotTemplate", _upgradeSlotTemplate);
    fields.ReadRef("_hireSlotPrefab", _hireSlotPrefab);
    fields.ReadRef("_verticalLayout", _verticalLayout);
}

// Runs at each opening, so the pointer follows whatever view is current then. Without a view the
// system is null, and RefreshData returns before touching the menu.
void CheckoutsMenu::BindServices() {
    const MarketView* view = MarketView::Current();
    _checkoutSystem = view ? view->checkOutSystem : nullptr;
}

void CheckoutsMenu::Populate() {
    BindServices();
    Transform* rows = _upgradeSlotPrefab ? _upgradeSlotPrefab->transform()->parent() : nullptr;
    // isPopulated keeps later openings from making a second set of rows. It stays false while the
    // prefab or its parent is missing, so a later call tries again.
    if (!isPopulated && rows) {
        for (int index = 0; index < MarketConfigurationStaticModel::maxCashiers; ++index) {
            GameObject* copy = Engine::Current().prefabs().Instantiate(_upgradeSlotTemplate, rows);
            auto* row = copy ? copy->GetComponent<CheckoutUpgradeSlot>() : nullptr;
            if (!row) {
                Log::Error("CheckoutsMenu: no counter row in template \"", _upgradeSlotTemplate, "\"");
                break;
            }
            MakeTransparent(row);
            _upgradeSlots.push_back(row);
        }
        isPopulated = true;
    }
    SetShown(_upgradeSlotPrefab, false);
    if (_hireSlotPrefab) {
        // The hire row moves to the end and the hidden prefab then moves behind it, so the visible
        // column shows the counters first and the hire row last.
        _hireSlotPrefab->transform()->SetAsLastSibling();
        MakeTransparent(_hireSlotPrefab);
    }
    if (_upgradeSlotPrefab) _upgradeSlotPrefab->transform()->SetAsLastSibling();
    RefreshData(false);
}

void CheckoutsMenu::RefreshData(bool forceSlotsVisible) {
    if (!_checkoutSystem) return;
    const int max = _checkoutSystem->GetCurrentMaxCashiers();
    const int count = _checkoutSystem->GetCurrentCountCashiers();
    Log::Debug("max ", max, " current", count);
    _animatedSlots.clear();
    if (_labelTotalCashiers)
        _labelTotalCashiers->text = TextFormat::Format(LocalizedText("CHECKOUT_NUMBER", "UI"), {count, max});

    float production = 0.0f;
    const auto& counters = _checkoutSystem->checkOutList;
    const int rows = static_cast<int>(_upgradeSlots.size());
    // The loop stops at the smallest of three sizes: counters hired, rows made and counters
    // listed. With 3 hired but 2 rows, the third adds neither a row nor its rate to the total.
    for (int index = 0; index < count && index < rows && index < static_cast<int>(counters.size()); ++index) {
        CheckoutModel* counter = counters[static_cast<size_t>(index)];
        CheckoutUpgradeSlot* row = _upgradeSlots[static_cast<size_t>(index)];
        const float rate = static_cast<float>(counter->GetCurrentProduction());
        SetShown(row, true);
        row->SetModel(
            *counter, [this](CheckoutModel& model) { UpgradeClicked(model); },
            [this](CheckoutModel& model) { UpgradeReleased(model); });
        CanvasGroup* group = GroupOf(row);
        if (forceSlotsVisible && group) group->alpha = 1.0f;
        if (group) _animatedSlots.push_back(group);
        production += rate;
    }
    for (int index = count; index < rows; ++index)
        SetShown(_upgradeSlots[static_cast<size_t>(index)], false);

    if (_hireSlotPrefab) {
        if (count < max) {
            SetShown(_hireSlotPrefab, true);
            const GeneratorStaticModel* next = StaticCheckout(count + 1);
            GeneratorStaticModel record = next ? HireRecord(*next) : GeneratorStaticModel{};
            // The cleared id makes the row's own Refresh hide it again, although it was switched
            // on just above.
            if (!next) record.id.clear();
            _hireSlotPrefab->SetModel(record,
                                      [this](const GeneratorStaticModel& hired) { HireClicked(hired); });
            if (forceSlotsVisible) {
                if (CanvasGroup* group = GroupOf(_hireSlotPrefab)) group->alpha = 1.0f;
            }
            if (CanvasGroup* group = GroupOf(_hireSlotPrefab)) _animatedSlots.push_back(group);
        } else if (const GeneratorStaticModel* waiting =
                       _checkoutSystem->GetFirstRequerimentForNextCheckout()) {
            SetShown(_hireSlotPrefab, true);
            const MarketView* view = MarketView::Current();
            const GeneratorModel* shop = view ? view->FindModel(waiting->requirement) : nullptr;
            // The shop counts as reached from level 1; one that is not found, or a missing view,
            // counts as not reached.
            _hireSlotPrefab->SetRequirementNotMet(HireRecord(*waiting), shop && shop->level() > 0);
            if (forceSlotsVisible) {
                if (CanvasGroup* group = GroupOf(_hireSlotPrefab)) group->alpha = 1.0f;
            }
            if (CanvasGroup* group = GroupOf(_hireSlotPrefab)) _animatedSlots.push_back(group);
        } else {
            SetShown(_hireSlotPrefab, false);
        }
    }

    if (_labelClientsPerMinute) {
        // The sum is rounded down after adding, not per counter: two counters at 7.6 make 15.2 and
        // show 15, not 14.
        _labelClientsPerMinute->text = TextFormat::Format(LocalizedText("CM_PER_MIN", "COMMON"),
                                                          {static_cast<int>(std::floor(production))});
    }
}

void CheckoutsMenu::UpgradeClicked(CheckoutModel& model) {
    MarketView* view = MarketView::Current();
    if (view) view->LevelUpGenerator(model.id, false);
    RefreshData(false);
}

void CheckoutsMenu::UpgradeReleased(CheckoutModel&) {}

void CheckoutsMenu::HireClicked(const GeneratorStaticModel& record) {
    MarketView* view = MarketView::Current();
    if (view) view->UpgradeCheckout(record.id);
    // The newly used row may still be at alpha zero from Populate, with the reveal long over, so
    // the rows are forced visible; with false the new counter could stay unseen.
    RefreshData(true);
}

void CheckoutsMenu::Update(float deltaTime) {
    AdvanceReveal(deltaTime);
    for (CheckoutUpgradeSlot* row : _upgradeSlots) {
        if (row->gameObject()->activeSelf()) row->Refresh();
    }
    if (_hireSlotPrefab && _hireSlotPrefab->gameObject()->activeSelf()) _hireSlotPrefab->Refresh();
}

// Each step hands over to the next on a later frame. With frames of 0.02 seconds, the first hides
// the column, the fourth brings the time to 0.06, past kSettleDelay, and shows it again, the fifth
// rebuilds the layout and the sixth starts the fades.
void CheckoutsMenu::AdvanceReveal(float deltaTime) {
    switch (_reveal) {
    case Reveal::None:
        return;
    case Reveal::WaitActive:
        // The menu is on screen from its first frame here; the column hides while it settles.
        if (_verticalLayout) _verticalLayout->gameObject()->SetActive(false);
        _revealTime = 0.0f;
        _reveal = Reveal::Settling;
        return;
    case Reveal::Settling:
        _revealTime += deltaTime;
        if (_revealTime < kSettleDelay) return;
        if (_verticalLayout) _verticalLayout->gameObject()->SetActive(true);
        _reveal = Reveal::Rebuild;
        return;
    case Reveal::Rebuild:
        if (_verticalLayout) {
            Transform* parent = _verticalLayout->transform()->parent();
            // If a layout surrounds the column, it is rebuilt before the column, so that the
            // column works from its new space; otherwise the column is rebuilt once.
            LayoutGroup* outer = parent ? parent->gameObject()->GetComponent<LayoutGroup>() : nullptr;
            (outer ? outer : _verticalLayout)->Rebuild();
            if (outer) _verticalLayout->Rebuild();
        }
        _reveal = Reveal::FadeIn;
        return;
    case Reveal::FadeIn: {
        Scheduler& tweens = Engine::Current().scheduler();
        float delay = kRowDelay;
        for (CanvasGroup* group : _animatedSlots) {
            Sequence& fade = tweens.NewSequence()
                                 .SetId(UIAnimations::kSequenceId)
                                 .SetTarget(group)
                                 .SetLink(group->gameObject()->LifetimeToken());
            fade.Insert(delay, UIAnimations::ShowGroupFadeIn(group, _revealDuration));
            delay += kRowDelay;
        }
        _reveal = Reveal::None;
        return;
    }
    }
}

Sequence& CheckoutsMenu::ShowAnimatedInternal(float duration) {
    // Kept for the row fades, which are created some frames after this call has returned.
    _revealDuration = duration;
    _reveal = Reveal::WaitActive;
    return UIAnimations::ShowMenu(_title, {_header}, duration);
}

Sequence& CheckoutsMenu::HideAnimatedInternal(float duration) {
    // Ends a reveal still waiting for its next step, so that it creates no fade-ins during the
    // closing animation.
    _reveal = Reveal::None;
    Sequence& closing = Engine::Current().scheduler().NewSequence().SetId(UIAnimations::kSequenceId);
    closing.Insert(0.0f, UIAnimations::HideMenu(_title, {_header}, duration));
    float start = kFirstRowOut;
    for (CanvasGroup* group : _animatedSlots) {
        // An inactive row is passed over without using up a delay: of three rows with the second
        // inactive, the others start at 0.10 and 0.15 seconds.
        if (!group->gameObject()->activeSelf()) continue;
        closing.Insert(start,
                       UIAnimations::HideVerticalOut(group, duration, -UIAnimations::kMenuOffset, true));
        start += kRowDelay;
    }
    return closing;
}
