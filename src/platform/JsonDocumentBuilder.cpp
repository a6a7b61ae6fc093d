/*
 * Builds a JSON tree from the parser's events, keeping object members in the order of their first
 * appearance. Parse runs the parser with a builder as its handler; each value goes through Place
 * into the innermost container on the _open stack, or becomes the root when the stack is empty.
 * Syntax errors come back as an empty result with a message.
 */
#include "platform/JsonDocumentBuilder.h"

namespace {

// Up to this many members a name is looked up among the others; beyond it by hash.
constexpr std::size_t kMembersLookedUpInOrder = 16;

using Json = JsonDocumentBuilder::Json;
using Members = Json::object_t::Container;

} // namespace

std::optional<Json> JsonDocumentBuilder::Parse(std::string_view text, std::string* error) {
    JsonDocumentBuilder builder;
    const bool parsed = Json::sax_parse(text, &builder);
    if (!parsed || builder._error.size()) {
        if (error) *error = builder._error.empty() ? "not JSON" : builder._error;
        return std::nullopt;
    }
    // _root is a member, so without the move the whole tree would be copied.
    return std::move(builder._root);
}

Json* JsonDocumentBuilder::Place(Json value) {
    if (_open.empty()) {
        _root = std::move(value);
        return &_root;
    }
    Open& parent = _open.back();
    if (parent.value->is_array()) {
        auto& items = parent.value->get_ref<Json::array_t&>();
        items.push_back(std::move(value));
        return &items.back();
    }
    auto& members = static_cast<Members&>(parent.value->get_ref<Json::object_t&>());
    if (parent.names) {
        // Maps names to positions, not pointers, since the vector may move its members as it
        // grows. A repeated name keeps its first place and takes the last value.
        const auto [found, added] = parent.names->emplace(_key, members.size());
        if (!added) {
            members[found->second].second = std::move(value);
            return &members[found->second].second;
        }
    } else {
        for (auto& member : members) {
            if (member.first == _key) {
                member.second = std::move(value);
                return &member.second;
            }
        }
        // Reached by the 17th distinct name: the 16 present are indexed, then the new one at
        // position 16, where the append below puts it.
        if (members.size() == kMembersLookedUpInOrder) {
            parent.names = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i)
                parent.names->emplace(members[i].first, i);
            parent.names->emplace(_key, members.size());
        }
    }
    // Moves the key away, so it must come after the index has copied it.
    members.emplace_back(std::move(_key), std::move(value));
    return &members.back().second;
}

bool JsonDocumentBuilder::null() {
    Place(nullptr);
    return true;
}

bool JsonDocumentBuilder::boolean(bool value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_integer(Json::number_integer_t value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_unsigned(Json::number_unsigned_t value) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::number_float(Json::number_float_t value, const Json::string_t&) {
    Place(value);
    return true;
}

bool JsonDocumentBuilder::string(Json::string_t& value) {
    Place(std::move(value));
    return true;
}

bool JsonDocumentBuilder::binary(Json::binary_t& value) {
    Place(Json::binary(std::move(value)));
    return true;
}

bool JsonDocumentBuilder::start_object(std::size_t) {
    // Place runs before the push, while the parent is still on top. The stored pointer stays valid
    // because the parent gets no new values until this container is closed.
    _open.push_back({Place(Json::object()), nullptr});
    return true;
}

bool JsonDocumentBuilder::key(Json::string_t& name) {
    // Held until the value arrives; a nested object can reuse it, as its own start has already
    // consumed the name.
    _key = std::move(name);
    return true;
}

bool JsonDocumentBuilder::end_object() {
    _open.pop_back();
    return true;
}

bool JsonDocumentBuilder::start_array(std::size_t) {
    _open.push_back({Place(Json::array()), nullptr});
    return true;
}

bool JsonDocumentBuilder::end_array() {
    _open.pop_back();
    return true;
}

bool JsonDocumentBuilder::parse_error(std::size_t, const std::string&,
                                      const nlohmann::detail::exception& error) {
    _error = error.what();
    // Stops the parser; Parse then reports the stored text.
    return false;
}
