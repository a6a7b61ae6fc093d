#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonSystem.h"

// Reads the members of one record of the static data and the meta tables into typed fields.
// An absent member keeps the field's default and is logged. A member of the wrong type, or a
// number the field cannot hold, throws std::invalid_argument naming the record and the member:
// a damaged record is refused as a whole rather than played with half of its numbers.
class StaticDataReader {
public:
    // `record` names the record in messages, e.g. "GameData \"FRUIT\"". Throws when `node` is
    // not a JSON object.
    StaticDataReader(const Json& node, std::string record);

    void Read(std::string_view key, bool& field) const;
    void Read(std::string_view key, int& field) const;
    void Read(std::string_view key, float& field) const;
    void Read(std::string_view key, double& field) const;
    // A JSON null reads as the empty string (our "no value").
    void Read(std::string_view key, std::string& field) const;
    void Read(std::string_view key, std::vector<int>& field) const;
    void Read(std::string_view key, std::vector<float>& field) const;
    void Read(std::string_view key, std::vector<double>& field) const;
    void Read(std::string_view key, std::vector<std::string>& field) const;

    // An array of records that provide from_json (which may use a reader of their own).
    template <class T>
    void ReadRecords(std::string_view key, std::vector<T>& field) const {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_array()) Fail(key, "an array of records");
        std::vector<T> records;
        records.reserve(value->size());
        for (const Json& element : *value)
            records.push_back(element.get<T>());
        field = std::move(records);
    }

    // The double whose shortest decimal is the float's, so that a written 1.1f reads "1.1" and
    // not "1.100000023841858".
    static double ToJsonNumber(float value);
    static std::vector<double> ToJsonNumbers(const std::vector<float>& values);

private:
    const Json* Find(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    template <class T, class Convert>
    void ReadArray(std::string_view key, std::vector<T>& field, std::string_view expected,
                   Convert convert) const;

    const Json& _node;
    std::string _record;
};
