/*
 * Reads the economy's balance from a JSON resource and turns each requested zone into a checked
 * GeneratorStaticModel. LoadData runs the whole path: the text becomes the document N, then each
 * zone is looked up, converted and tested before it enters the result. N is kept, so FillModels
 * can be called again with another list without a new read.
 */
#include "core/DataJsonSystem.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

constexpr std::string_view RecordMember = "GeneratorModelType";
constexpr std::string_view CheckoutPrefix = "CHECKOUT";

bool AnyNegative(const auto& numbers) {
    // An empty list has no negative number and gives false, so lists that must not be empty need
    // their own test.
    return std::any_of(numbers.begin(), numbers.end(), [](auto number) { return number < 0; });
}

// What would make the economy's formulas divide by zero, read outside a list or hand out
// money for a purchase; empty when the record is usable.
std::string ProblemOf(const std::string& zone, const GeneratorStaticModel& model) {
    // The checks run in order and only the first problem found is reported.
    if (model.id != zone) return "its \"_id\" is \"" + model.id + "\"";
    if (model.build_cost < 0 || model.base_cost < 0 || model.grow_cost < 0 || model.grow_production < 0 ||
        model.start_sell_price < 0 || AnyNegative(model.employeePrice) || AnyNegative(model.salaryPrice)) {
        return "a price or value is negative";
    }
    if (model.max_level < 1) return "\"_max_level\" is below 1";
    if (model.bonusParameter.empty()) return "\"_bonus_parameter\" is empty";
    if (AnyNegative(model.bonusParameter) || AnyNegative(model.salaryBonus)) return "a bonus is negative";
    // Equal neighbours pass: 10, 25, 25 is accepted, while 25, 10 is not.
    if (!std::is_sorted(model.bonusAtLevel.begin(), model.bonusAtLevel.end())) {
        return "\"_bonus_level\" is not in ascending order";
    }
    if (!model.salaryPrice.empty() && model.salaryBonus.empty()) {
        return "it has research prices but no \"_salary_bonus\"";
    }
    // A checkout's rate divides a minute; a shop's service time and the lot's car interval
    // must take some time.
    if (zone.starts_with(CheckoutPrefix)) {
        // A price of 0 gets past the negative test above and is refused only here. For checkouts
        // the start speed is not tested at all.
        if (model.start_sell_price <= 0) return "a checkout needs a \"_start_sell_price\" above 0";
    } else if (model.start_speed <= 0) {
        return "\"_start_speed\" must be above 0";
    }
    return {};
}

} // namespace

bool DataJsonSystem::LoadFile() {
    auto text = Resources::LoadText(ResourceName);
    if (!text) {
        Log::Error("GameData: cannot read the resource \"", ResourceName, "\"");
        // Drops a document loaded earlier, so that FillModels reports nothing loaded instead of
        // serving old values.
        N = nullptr;
        return false;
    }
    return LoadFileText(*text);
}

bool DataJsonSystem::LoadFileText(std::string_view text) {
    auto document = JsonSystem::Parse(text);
    if (!document || !document->is_object()) {
        Log::Error("GameData: the balance is damaged: ",
                   document ? "its root is not a JSON object" : "it is not JSON");
        N = nullptr;
        return false;
    }
    N = std::move(*document);
    return true;
}

bool DataJsonSystem::LoadData(const std::vector<std::string>& modelIDList,
                              GeneratorStaticModelDictionary& models) {
    if (!LoadFile()) {
        models.clear();
        return false;
    }
    return FillModels(modelIDList, models);
}

bool DataJsonSystem::FillModels(const std::vector<std::string>& modelIDList,
                                GeneratorStaticModelDictionary& models) const {
    models.clear();
    if (!N.is_object()) {
        Log::Error("GameData: nothing loaded");
        return false;
    }
    bool complete = true;
    for (const auto& zone : modelIDList) {
        // Only zones that loaded are found here; one that failed and is listed again is read and
        // reported again.
        if (models.count(zone) > 0) {
            Log::Warning("GameData: zone \"", zone, "\" is listed twice; loading it once");
            continue;
        }
        // ReadZone stands left of the && so that it still runs after an earlier failure: one pass
        // reports every bad zone and keeps the good ones, though the result is false.
        complete = ReadZone(zone, models) && complete;
    }
    return complete;
}

bool DataJsonSystem::ReadZone(const std::string& zone, GeneratorStaticModelDictionary& models) const {
    auto entry = N.find(zone);
    if (entry == N.end() || !entry->is_object() || !entry->contains(RecordMember)) {
        Log::Error("GameData: zone \"", zone, "\" is missing");
        return false;
    }
    GeneratorStaticModel model;
    // An exception from the conversion ends here, so a damaged zone does not stop the loading of
    // the others.
    try {
        model = (*entry)[RecordMember].get<GeneratorStaticModel>();
    } catch (const std::exception& error) {
        Log::Error("GameData: zone \"", zone, "\" is damaged: ", error.what());
        return false;
    }
    if (auto problem = ProblemOf(zone, model); !problem.empty()) {
        Log::Error("GameData: zone \"", zone, "\" is unusable: ", problem);
        return false;
    }
    models.emplace(zone, std::move(model));
    return true;
}
