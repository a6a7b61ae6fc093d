#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/JsonDocumentBuilder.h"
#include "platform/Log.h"

// Every JSON document of ours keeps its member order, so that files we write are stable.
using Json = nlohmann::ordered_json;

// The thin wrapper every loader and writer of our JSON goes through. A record type takes
// part by providing to_json/from_json next to its declaration (nlohmann's ADL hooks).
// Reading never throws: text that is not JSON, or has members of the wrong type, gives
// nothing and logs why, so that callers can fall back to a safe default.
class JsonSystem {
public:
    // Text to a new record, or nothing when the text does not parse or does not fit T.
    template <class T>
    std::optional<T> DeserializeObject(std::string_view rawData) const {
        std::string error;
        std::optional<Json> document = JsonDocumentBuilder::Parse(rawData, &error);
        if (!document) {
            Log::Warning("JSON: cannot read ", typeid(T).name(), ": ", error);
            return std::nullopt;
        }
        try {
            return document->get<T>();
        } catch (const std::exception& error) {
            Log::Warning("JSON: cannot read ", typeid(T).name(), ": ", error.what());
            return std::nullopt;
        }
    }

    // A record to compact JSON text (no indentation), member order as to_json writes it.
    template <class T>
    std::string SerializeObject(const T& data) const {
        return Json(data).dump();
    }

    // A document, or nothing when the text is not JSON.
    static std::optional<Json> Parse(std::string_view rawData) { return JsonDocumentBuilder::Parse(rawData); }
};
