/*
 * Reads template fields from JSON into components and turns reference paths into objects. Plain
 * values are written at once, while references are queued on the resolver, because their targets
 * may not exist yet. The queued calls hold references to the field and the resolver, so both must
 * stay in place until ResolveAll has run.
 */
#include "platform/FieldReader.h"

#include <cstdlib>

GameObject* ReferenceResolver::Resolve(std::string_view path) const {
    if (_roots.empty()) return nullptr;
    if (_implicitRoot) {
        if (path.empty() || path == ".") return _roots.front();
        // In a template the root's own name is not part of the path: "Body/Wheel" starts at the
        // root's child "Body".
        Transform* below = _roots.front()->transform().Find(path);
        return below ? below->gameObject() : nullptr;
    }
    // In a scene "Canvas/Panel/Title" splits into the root "Canvas" and the rest "Panel/Title".
    // Without a slash the whole path is the root's name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto* root : _roots) {
        if (root->name != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a failed search below one goes on to the next.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

void ReferenceResolver::ResolveAll() {
    // The list is moved out first, so a callback that defers more work does not change the list
    // being walked; such work waits for the next call.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& resolve : pending)
        resolve();
}

const Json& FieldReader::Raw(std::string_view name) const {
    // Static, because a reference to it is returned for fields that are missing.
    static const Json null;
    if (!Has(name)) return null;
    return *_fields.find(name);
}

void FieldReader::Read(std::string_view name, Vector2& value) const {
    if (!Has(name)) return;
    const Json& raw = Raw(name);
    if (raw.is_array() && raw.size() == 2 && raw[0].is_number() && raw[1].is_number()) {
        value = Vector2(raw[0].get<float>(), raw[1].get<float>());
    } else {
        Warn(name, "[x, y]");
    }
}

void FieldReader::Read(std::string_view name, Vector3& value) const {
    if (!Has(name)) return;
    const Json& raw = Raw(name);
    if (raw.is_array() && raw.size() == 3 && raw[0].is_number() && raw[1].is_number() && raw[2].is_number()) {
        value = Vector3(raw[0].get<float>(), raw[1].get<float>(), raw[2].get<float>());
    } else {
        Warn(name, "[x, y, z]");
    }
}

void FieldReader::Read(std::string_view name, Color& value) const {
    if (!Has(name)) return;
    if (auto color = ParseColor(Raw(name))) {
        value = *color;
    } else {
        Warn(name, "a colour");
    }
}

std::optional<Color> FieldReader::ParseColor(const Json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        char* end = nullptr;
        const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
        // Parsing stops at the first character that is not a hex digit, so "#12345g" ends early
        // and is refused.
        if (*end != '\0') return std::nullopt;
        const bool hasAlpha = text.size() == 9;
        // Six digits are shifted up to make room for full alpha: "#ff8000" becomes 0xff8000ff,
        // which reads as 1, 0.502, 0, 1.
        const unsigned long rgba = hasAlpha ? bits : (bits << 8) | 0xFFu;
        return Color(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f,
                     ((rgba >> 8) & 0xFF) / 255.0f, (rgba & 0xFF) / 255.0f);
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const auto& channel : value) {
            if (!channel.is_number()) return std::nullopt;
        }
        return Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                     value.size() == 4 ? value[3].get<float>() : 1.0f);
    }
    return std::nullopt;
}

std::string FieldReader::RefPath(std::string_view name) const {
    const Json& raw = Raw(name);
    if (raw.is_object() && raw.contains("ref") && raw["ref"].is_string())
        return raw["ref"].get<std::string>();
    Warn(name, "{\"ref\": \"path\"}");
    // An empty path would not do here, since in a template it means the root itself.
    return "\x01"; // matches no object: the reference stays empty
}

std::string FieldReader::Describe(std::string_view name) const {
    return std::string(_typeName) + "." + std::string(name) + " on \"" + _owner.name + "\"";
}

void FieldReader::Warn(std::string_view name, std::string_view expected) const {
    Log::Warning("Template: ", Describe(name), " should be ", expected, "; keeping its default");
}
