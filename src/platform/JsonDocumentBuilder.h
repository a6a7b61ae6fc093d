#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

// Builds a member-ordered JSON document from text in time that grows with its size. The
// library's own builder looks every new member up among the ones before it, so an object with
// a million members (a damaged or hostile save) would take hours; here a large object keeps a
// hash of its member names. As with the library, a repeated name keeps its first place and
// takes the last value.
class JsonDocumentBuilder {
public:
    using Json = nlohmann::ordered_json;

    // The document of `text`; nothing when it is not JSON (`error` then says why).
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    // The library's SAX events; each returns false to stop at an error.
    bool null();
    bool boolean(bool value);
    bool number_integer(Json::number_integer_t value);
    bool number_unsigned(Json::number_unsigned_t value);
    bool number_float(Json::number_float_t value, const Json::string_t& text);
    bool string(Json::string_t& value);
    bool binary(Json::binary_t& value);
    bool start_object(std::size_t size);
    bool key(Json::string_t& name);
    bool end_object();
    bool start_array(std::size_t size);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error);

private:
    // An object or array being filled; `names` is made once an object grows past a few members.
    struct Open {
        Json* value = nullptr;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> names;
    };

    // Puts `value` where the document is being filled; gives where it went.
    Json* Place(Json value);

    Json _root;
    std::vector<Open> _open;
    std::string _key;
    std::string _error;
};
