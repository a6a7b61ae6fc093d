#pragma once

#include <string>

#include "common/LanguageChangeListener.h"
#include "platform/Component.h"

// Puts the translation of `key` on the world text label of its object (shop titles) when
// the object starts and whenever the language changes. An empty key empties the label; an
// empty sheet means the default sheet. An object without a world label is left alone.
//
// Template fields: "key", "sheet".
class TextLocalizeWorldLabel : public Component, public LanguageChangeListener {
public:
    // The text's key; empty empties the label.
    std::string key;
    // The sheet the key is in; empty means the default sheet.
    std::string sheet;

    // Reads "key" and "sheet".
    void Deserialize(FieldReader& fields) override;
    // Localizes the label on the object's first frame.
    void Start() override;
    // Localizes the label again in the new language.
    void OnLanguageChanged(LanguageId code) override;

    // Rewrites the label's text in the current language.
    void Localize();
};
