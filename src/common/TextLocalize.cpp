/*
 * Shows the text of a key on the interface label beside it; start and language change both go
 * through Localize, which replaces the label's whole text.
 */
#include "common/TextLocalize.h"

#include "common/LocalizedText.h"
#include "platform/FieldReader.h"
#include "platform/ui/Label.h"

void TextLocalize::Deserialize(FieldReader& fields) {
    fields.Read("key", key);
    fields.Read("sheet", sheet);
}

void TextLocalize::Start() {
    Localize();
}

void TextLocalize::OnLanguageChanged(LanguageId) {
    Localize();
}

void TextLocalize::Localize() {
    Label* label = gameObject()->GetComponent<Label>();
    if (!label) return;
    if (key.empty()) {
        label->text.clear();
    } else {
        label->text = sheet.empty() ? LocalizedText(key) : LocalizedText(key, sheet);
    }
}
