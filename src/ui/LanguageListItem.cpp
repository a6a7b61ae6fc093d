/*
 * Links a list entry to its index: InitItem stores the index and the callback, and a tap hands the
 * index back before the entry highlights itself.
 */
#include "ui/LanguageListItem.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketButton.h"

void LanguageListItem::Deserialize(FieldReader& fields) {
    fields.ReadRef("itemName", itemName);
    fields.ReadRef("selected", selected);
    fields.ReadRef("_button", _button);
}

void LanguageListItem::Awake() {
    if (_button) _button->onClick.AddListener([this] { OnClickItem(); }, gameObject()->LifetimeToken());
}

void LanguageListItem::InitItem(const std::string& name, int index, std::function<void(int)> callback) {
    if (itemName) itemName->text = name;
    codeIndex = index;
    clickCallback = std::move(callback);
    SetHighlighted(false);
}

void LanguageListItem::OnClickItem() {
    // The callback runs first, so if it clears the highlights of the list, this entry still ends
    // up highlighted.
    if (clickCallback) clickCallback(codeIndex);
    SetHighlighted(true);
}

// Changes the alpha and leaves the image active.
void LanguageListItem::SetHighlighted(bool highlighted) {
    if (selected)
        selected->color = highlighted ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.0f);
}
