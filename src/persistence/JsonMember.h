#pragma once

#include <optional>
#include <string>
#include <vector>

#include "persistence/OrderedDictionary.h"
#include "platform/JsonSystem.h"

// How the records of the save file read and write their members. Reading is strict about
// types, so that damage is noticed instead of half-read: a member of the wrong type throws
// (nlohmann's type_error or out_of_range), and JsonSystem turns that into "unreadable". A
// missing member keeps the field's default. Writing never produces text that cannot be read
// back: nlohmann writes a non-finite double as null, which would make the next load fail.
// Records build their objects by appending to a Json::object_t, each name once: nlohmann's
// initializer lists and operator[] cost several times as much, and a save has hundreds of
// members.
class JsonMember {
public:
    // Throws unless `json` is an object; `record` names it in the message.
    static void RequireObject(const Json& json, const char* record);

    // Reads member `name` of `object` into `field` when it is there.
    template <class T>
    static void Read(const Json& object, const char* name, T& field) {
        const auto member = object.find(name);
        if (member != object.end()) ReadValue(*member, name, field);
    }
    // Like Read, for an int that counts something: a negative count cannot be right and
    // reads as 0 (logged), so that nothing downstream indexes or loops with it.
    static void ReadCount(const Json& object, const char* name, int& field);

    // A whole number in the int range; 12.0 and 5000000000 are refused, not cut.
    static void ReadValue(const Json& value, const char* name, int& field);
    // Any number.
    static void ReadValue(const Json& value, const char* name, double& field);
    // Any number; beyond the float range it reads as the largest float of its sign.
    static void ReadValue(const Json& value, const char* name, float& field);
    static void ReadValue(const Json& value, const char* name, bool& field);
    static void ReadValue(const Json& value, const char* name, std::string& field);
    // null, or what T reads.
    template <class T>
    static void ReadValue(const Json& value, const char* name, std::optional<T>& field) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        T read{};
        ReadValue(value, name, read);
        field = std::move(read);
    }
    template <class T>
    static void ReadValue(const Json& value, const char* name, std::vector<T>& field) {
        if (!value.is_array()) Refuse(value, name, "an array");
        std::vector<T> read(value.size());
        for (size_t i = 0; i < read.size(); ++i)
            ReadValue(value[i], name, read[i]);
        field = std::move(read);
    }
    template <class T>
    static void ReadValue(const Json& value, const char* name, OrderedDictionary<T>& field) {
        if (!value.is_object()) Refuse(value, name, "an object");
        OrderedDictionary<T> read;
        for (const auto& [key, entry] : value.items())
            ReadValue(entry, name, read[key]);
        field = std::move(read);
    }
    // A record with its own from_json.
    template <class T>
    static void ReadValue(const Json& value, const char* /*name*/, T& field) {
        value.get_to(field);
    }

    // The number to write for a double: NaN becomes 0 and an infinity the largest double of
    // its sign, so that money that overflowed stays as much money as can be kept.
    static Json Write(double value);
    // The same for a float, written with the fewest digits that read back as the same float
    // (0.1, not 0.10000000149011612), so that a loaded file writes back byte for byte.
    static Json Write(float value);
    template <class T>
    static Json Write(const T& value) {
        return Json(value);
    }
    template <class T>
    static Json Write(const std::optional<T>& value) {
        return value ? Write(*value) : Json(nullptr);
    }
    template <class T>
    static Json Write(const std::vector<T>& values) {
        Json::array_t array;
        array.reserve(values.size());
        for (const T& value : values)
            array.push_back(Write(value));
        return Json(std::move(array));
    }
    template <class T>
    static Json Write(const OrderedDictionary<T>& dictionary) {
        Json::object_t members;
        members.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary)
            members.emplace_back(key, Write(value));
        return Json(std::move(members));
    }

private:
    [[noreturn]] static void Refuse(const Json& value, const char* name, const char* expected);
};
