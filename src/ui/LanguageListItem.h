#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

class Image;
class Label;
class MarketButton;

// One language of the settings menu's list: its name in its own language, and a highlight
// that marks the current language.
//
// Template fields: refs "itemName" (a Label), "selected" (the highlight Image) and "_button"
// (the entry's MarketButton).
class LanguageListItem : public Component {
public:
    Label* itemName = nullptr;
    Image* selected = nullptr;
    MarketButton* _button = nullptr;
    int codeIndex = 0;
    std::function<void(int)> clickCallback;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    // Shows `name` for entry `index`, not highlighted; a tap calls `callback` with `index`.
    void InitItem(const std::string& name, int index, std::function<void(int)> callback);
    // The entry's tap: the callback, then the entry's own highlight.
    void OnClickItem();
    // Highlighted (white) or not (transparent).
    void SetHighlighted(bool highlighted);
};
