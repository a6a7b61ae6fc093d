/*
 * Chooses the line a customer joins, switches the hold effect on all counters and answers what can
 * be hired. Choosing and counting hired counters go through checkOutList, where a level above 0
 * means hired. The questions about further counters read the static records instead, numbered from
 * 1, and look up the level of the required shop in the current market view.
 */
#include "simulation/CheckoutSystem.h"

#include <algorithm>

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "simulation/CheckoutModel.h"

namespace {

GeneratorModel* Shop(const std::string& zone) {
    MarketView* view = MarketView::Current();
    return view ? view->FindModel(zone) : nullptr;
}

} // namespace

// Points into the game's own table, so the caller owns nothing and must not use it once that entry
// is gone.
const GeneratorStaticModel* CheckoutSystem::CheckoutRecord(int number) {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return nullptr;
    const auto found = game->_generatorStaticModels.find(ZoneId::Checkout(number));
    return found == game->_generatorStaticModels.end() ? nullptr : &found->second;
}

int CheckoutSystem::GetCheckoutIndex() const {
    // Checked first because the full test is true for an empty list, and front() below needs an
    // entry.
    if (checkOutList.empty()) return -1;
    if (IsCheckoutQueueFull()) {
        Log::Info("FULL CHECKOUT");
        return -1;
    }
    int best = 0;
    size_t shortest = checkOutList.front()->_queue.size();
    // Stops at the first counter not hired, so a hired one behind it would be missed. The strict
    // comparison keeps the lower index on a tie: hired counters with lines of 4, 2 and 2 give
    // index 1.
    for (size_t i = 1; i < checkOutList.size() && checkOutList[i]->level > 0; ++i) {
        if (checkOutList[i]->_queue.size() < shortest) {
            best = static_cast<int>(i);
            shortest = checkOutList[i]->_queue.size();
        }
    }
    return best;
}

bool CheckoutSystem::IsCheckoutQueueFull() const {
    return std::all_of(checkOutList.begin(), checkOutList.end(), [](const CheckoutModel* checkout) {
        return static_cast<int>(checkout->_queue.size()) >= checkout->MaxQueue;
    });
}

void CheckoutSystem::StartHoldUpEffect() {
    for (CheckoutModel* checkout : checkOutList) {
        // CheckoutModel::Tick reads this factor each time it runs, so a service already under way
        // changes speed at once.
        checkout->holdUpEffect = MarketConfigurationStaticModel::HoldUpRate;
        if (checkout->boostParticle) checkout->boostParticle->Play();
    }
}

void CheckoutSystem::ClearHoldUpEffect() {
    for (CheckoutModel* checkout : checkOutList) {
        checkout->holdUpEffect = 1.0f;
        if (checkout->boostParticle) checkout->boostParticle->Stop();
    }
}

int CheckoutSystem::GetCurrentMaxCashiers() const {
    int count = 0;
    for (int number = 1; number <= MarketConfigurationStaticModel::maxCashiers; ++number) {
        const GeneratorStaticModel* record = CheckoutRecord(number);
        // The first missing record ends the count, so the records must be numbered without a gap.
        if (!record) break;
        if (record->requirement == kNoRequirement) {
            ++count;
            continue;
        }
        const GeneratorModel* shop = Shop(record->requirement);
        // A shop that the market view cannot find counts as not built.
        if (shop && shop->level() > 0) ++count;
    }
    return count;
}

int CheckoutSystem::GetCurrentCountCashiers() const {
    int count = 0;
    for (const CheckoutModel* checkout : checkOutList) {
        if (checkout->level > 0) ++count;
    }
    return count;
}

const GeneratorStaticModel* CheckoutSystem::GetFirstRequerimentForNextCheckout() const {
    for (int number = 1; number <= MarketConfigurationStaticModel::maxCashiers; ++number) {
        const GeneratorStaticModel* record = CheckoutRecord(number);
        // A missing number is passed over here, while GetCurrentMaxCashiers stops at it.
        if (!record || record->requirement == kNoRequirement) continue;
        // A shop that is not built is a plain record at level 0.
        const GeneratorModel* shop = Shop(record->requirement);
        // The lowest number wins, and a shop that cannot be found is skipped, so a returned record
        // names a shop that exists but is still below level 1.
        if (shop && shop->level() < 1) return record;
    }
    return nullptr;
}
