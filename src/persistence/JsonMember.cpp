/*
 * Checks and converts single JSON values for the save records. Reading refuses a wrong type by
 * throwing through Refuse, while a negative count or an oversized float is brought into range
 * instead. Writing replaces NaN and infinity with finite numbers, because JSON cannot express
 * them.
 */
#include "persistence/JsonMember.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Log.h"

namespace {

// Room for the shortest text of any float ("-1.17549435e-38").
constexpr size_t kFloatTextSize = 32;

std::string Quoted(const char* name) {
    return std::string("\"") + name + "\"";
}

} // namespace

void JsonMember::Refuse(const Json& value, const char* name, const char* expected) {
    throw Json::type_error::create(302, Quoted(name) + " must be " + expected + ", not " + value.type_name(),
                                   &value);
}

void JsonMember::RequireObject(const Json& json, const char* record) {
    // The record's name stands in for a member's, giving a message such as "GeneratorSaveModel"
    // must be an object, not array.
    if (!json.is_object()) Refuse(json, record, "an object");
}

void JsonMember::ReadCount(const Json& object, const char* name, int& field) {
    // Starting from the current value keeps the default when Read assigns nothing.
    int count = field;
    Read(object, name, count);
    if (count < 0) {
        Log::Warning("Save: ", Quoted(name), " is ", count, ", but a count cannot be negative; 0 is used");
        count = 0;
    }
    field = count;
}

void JsonMember::ReadValue(const Json& value, const char* name, int& field) {
    if (!value.is_number_integer()) Refuse(value, name, "a whole number");
    // Signed and unsigned values are compared separately, since a negative number fetched as
    // unsigned would wrap to a huge one.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw Json::out_of_range::create(406, Quoted(name) + " is out of the int range", &value);
    field = value.get<int>();
}

void JsonMember::ReadValue(const Json& value, const char* name, double& field) {
    // Whole numbers pass too, so a stored 1 reads as 1.0.
    if (!value.is_number()) Refuse(value, name, "a number");
    field = value.get<double>();
}

void JsonMember::ReadValue(const Json& value, const char* name, float& field) {
    double read = 0.0;
    ReadValue(value, name, read);
    // A double beyond the float range has no float value; converting it would be undefined.
    constexpr double kLargest = std::numeric_limits<float>::max();
    // 1e300 becomes the largest float. That float itself is written as 3.4028235e+38, slightly
    // above its exact value, and the clamp brings it back too.
    field = static_cast<float>(std::clamp(read, -kLargest, kLargest));
}

void JsonMember::ReadValue(const Json& value, const char* name, bool& field) {
    if (!value.is_boolean()) Refuse(value, name, "true or false");
    field = value.get<bool>();
}

void JsonMember::ReadValue(const Json& value, const char* name, std::string& field) {
    if (!value.is_string()) Refuse(value, name, "a text");
    field = value.get<std::string>();
}

Json JsonMember::Write(double value) {
    if (std::isnan(value)) {
        Log::Warning("Save: a number is not a number (NaN); 0 is written");
        return 0.0;
    }
    if (std::isinf(value)) {
        Log::Warning("Save: a number is infinite; the largest finite one is written");
        // copysign keeps the direction: minus infinity becomes the lowest finite double.
        return std::copysign(std::numeric_limits<double>::max(), value);
    }
    return value;
}

Json JsonMember::Write(float value) {
    // The double overload logs the NaN and returns 0.
    if (std::isnan(value)) return Write(static_cast<double>(value));
    if (std::isinf(value)) {
        Log::Warning("Save: a number is infinite; the largest finite one is written");
        value = std::copysign(std::numeric_limits<float>::max(), value);
    }
    char text[kFloatTextSize];
    // to_chars gives the shortest digits that identify the float, and reading them as a double
    // keeps the save short: 0.1f is stored as 0.1, where plain widening would give
    // 0.10000000149011612. The text has no terminating zero, so written.ptr marks its end.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}
