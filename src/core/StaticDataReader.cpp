/*
 * Turns members of one JSON record into typed C++ fields, letting a damaged value stop the load
 * while an absent one only logs a warning. Each Read overload finds the member, converts it with
 * one of the As helpers and assigns only after the conversion succeeded. The helpers signal a
 * refused value with an empty optional, which Read turns into an exception through Fail. Array
 * overloads share ReadArray, which applies the same helpers to each element. The reader holds a
 * reference to the node, so the node must outlive it.
 */
#include "core/StaticDataReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/Log.h"

namespace {

// Refuses a number outside the int range rather than wrapping it: 2147483647 passes, 2147483648
// gives an empty result.
std::optional<int> AsInt(const Json& value) {
    // Tested first because an unsigned number also counts as an integer. Read as a signed 64-bit
    // value, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    // Hand-edited files write 5.0 for 5; a real fraction is a mistake, not a level.
    if (value.is_number_float()) {
        double number = value.get<double>();
        // The range is checked before the cast, since casting an out-of-range double to int is
        // undefined. NaN fails the first comparison because it never equals itself, and infinity
        // fails the limits.
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<double> AsDouble(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    double number = value.get<double>();
    // AsFloat relies on this check: NaN compares false with its upper limit and would otherwise
    // get through.
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<float> AsFloat(const Json& value) {
    auto number = AsDouble(value);
    // A value such as 1e39 fits a double but no float, and must be refused before the narrowing
    // cast.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*number);
}

std::optional<std::string> AsString(const Json& value) {
    if (value.is_null()) return std::string();
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

} // namespace

StaticDataReader::StaticDataReader(const Json& node, std::string record)
    : _node(node), _record(std::move(record)) {
    if (!_node.is_object()) {
        throw std::invalid_argument(_record + " is not a JSON object");
    }
}

// The result points into the node and is null only for an absent member. A member present as JSON
// null is still returned, so a numeric or boolean Read refuses it instead of keeping the default.
const Json* StaticDataReader::Find(std::string_view key) const {
    auto found = _node.find(key);
    if (found == _node.end()) {
        Log::Warning(_record, " has no \"", key, "\"; keeping its default");
        return nullptr;
    }
    return &*found;
}

// Never returns, which is why callers dereference their optional or pointer right after calling
// it.
void StaticDataReader::Fail(std::string_view key, std::string_view expected) const {
    throw std::invalid_argument(_record + ": \"" + std::string(key) + "\" must be " + std::string(expected));
}

void StaticDataReader::Read(std::string_view key, bool& field) const {
    const Json* value = Find(key);
    if (!value) return;
    // Numbers are not taken for booleans: 0 and 1 are refused.
    if (!value->is_boolean()) Fail(key, "true or false");
    field = value->get<bool>();
}

void StaticDataReader::Read(std::string_view key, int& field) const {
    const Json* value = Find(key);
    if (!value) return;
    auto number = AsInt(*value);
    if (!number) Fail(key, "a whole number");
    field = *number;
}

void StaticDataReader::Read(std::string_view key, float& field) const {
    const Json* value = Find(key);
    if (!value) return;
    auto number = AsFloat(*value);
    if (!number) Fail(key, "a number");
    field = *number;
}

void StaticDataReader::Read(std::string_view key, double& field) const {
    const Json* value = Find(key);
    if (!value) return;
    auto number = AsDouble(*value);
    if (!number) Fail(key, "a number");
    field = *number;
}

void StaticDataReader::Read(std::string_view key, std::string& field) const {
    const Json* value = Find(key);
    if (!value) return;
    auto text = AsString(*value);
    if (!text) Fail(key, "a string");
    field = std::move(*text);
}

// Collects into a separate vector, so one bad element throws with the field still unchanged. An
// empty array is valid and replaces the default with an empty list.
template <class T, class Convert>
void StaticDataReader::ReadArray(std::string_view key, std::vector<T>& field, std::string_view expected,
                                 Convert convert) const {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) Fail(key, expected);
    std::vector<T> elements;
    elements.reserve(value->size());
    for (const Json& element : *value) {
        auto converted = convert(element);
        if (!converted) Fail(key, expected);
        elements.push_back(std::move(*converted));
    }
    field = std::move(elements);
}

void StaticDataReader::Read(std::string_view key, std::vector<int>& field) const {
    ReadArray(key, field, "an array of whole numbers", AsInt);
}

void StaticDataReader::Read(std::string_view key, std::vector<float>& field) const {
    ReadArray(key, field, "an array of numbers", AsFloat);
}

void StaticDataReader::Read(std::string_view key, std::vector<double>& field) const {
    ReadArray(key, field, "an array of numbers", AsDouble);
}

void StaticDataReader::Read(std::string_view key, std::vector<std::string>& field) const {
    ReadArray(key, field, "an array of strings", AsString);
}

// Prints the float in its shortest round-trip form, then parses that text as a double. The buffer
// has ample room for any float in this form, and the plain widening stands if parsing fails.
double StaticDataReader::ToJsonNumber(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double number = value;
    std::from_chars(text, written.ptr, number);
    return number;
}

std::vector<double> StaticDataReader::ToJsonNumbers(const std::vector<float>& values) {
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (float value : values)
        numbers.push_back(ToJsonNumber(value));
    return numbers;
}
