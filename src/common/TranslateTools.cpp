/*
 * Collects the scene's tagged labels once and keeps their keys, pointers and lifetime tokens in
 * three parallel lists, which TranslateAll walks by index. Labels created after Start are not in
 * the lists.
 */
#include "common/TranslateTools.h"

#include <algorithm>

#include "common/LocalizedText.h"
#include "platform/Engine.h"
#include "platform/ui/Label.h"

TranslateTools* TranslateTools::_ins = nullptr;

TranslateTools::~TranslateTools() {
    // Another instance may have taken _ins in its Awake since; that one must stay registered.
    if (_ins == this) _ins = nullptr;
}

void TranslateTools::Awake() {
    _ins = this;
}

void TranslateTools::Start() {
    Scene& scene = gameObject()->scene();
    for (Transform* root : scene.RootTransforms()) {
        for (Label* label : root->gameObject()->GetComponentsInChildren<Label>(true)) {
            GameObject* owner = label->gameObject();
            if (owner->tag != kTag || owner->destroyed()) continue;
            std::string key = KeyOf(owner->name);
            label->text = Translate(key);
            // The three lists grow together, so one index means the same label in each.
            trans_key.push_back(std::move(key));
            trans_text.push_back(label);
            _labelLifetimes.push_back(owner->LifetimeToken());
        }
    }
}

std::string TranslateTools::Translate(std::string_view key) {
    std::string text = LocalizedText(key, "UI");
    if (text.empty()) text = LocalizedText(key);
    return text;
}

std::string TranslateTools::KeyOf(std::string_view objectName) {
    std::string key(objectName);
    key.erase(std::remove(key.begin(), key.end(), '@'), key.end());
    return key;
}

void TranslateTools::TranslateAll() {
    for (size_t i = 0; i < trans_text.size(); ++i) {
        // The token is tested before the bare pointer beside it is used, because trans_text does
        // not keep its labels alive.
        if (_labelLifetimes[i].expired()) continue;
        trans_text[i]->text = Translate(trans_key[i]);
    }
}
