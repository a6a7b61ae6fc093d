#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class Label;

// Translates every interface label tagged "translate" by its object's name: the key is the
// name with every "@" removed (so "@Close@" and "Close" share the key "Close"). It finds the
// labels once, when it starts, inactive ones included, and rewrites them all on TranslateAll,
// which the settings menu calls after a language switch.
class TranslateTools : public Component {
public:
    // The tag that marks a label for translation.
    static constexpr std::string_view kTag = "translate";

    // The scene's translator, set when it wakes; null once it is gone.
    static TranslateTools* _ins;

    // Clears _ins when it is this one.
    ~TranslateTools() override;

    // The keys of the labels found, and the labels, in the same order.
    std::vector<std::string> trans_key;
    std::vector<Label*> trans_text;

    // Becomes _ins.
    void Awake() override;
    // Finds the tagged labels and translates them.
    void Start() override;

    // The text of `key` in the sheet "UI", or in the default sheet when "UI" gives none.
    static std::string Translate(std::string_view key);
    // The key a tagged label is translated with: its object's name without any "@".
    static std::string KeyOf(std::string_view objectName);
    // Rewrites every label found with the translation of its key in the current language.
    void TranslateAll();

private:
    // Expires with each label's object: a label destroyed since (a rebuilt menu) is skipped.
    std::vector<std::weak_ptr<const void>> _labelLifetimes;
};
