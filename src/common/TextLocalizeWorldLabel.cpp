/*
 * Does for a TextLabel what TextLocalize does for a Label: start and language change run the same
 * lookup, and its result replaces the label's whole text.
 */
#include "common/TextLocalizeWorldLabel.h"

#include "common/LocalizedText.h"
#include "platform/FieldReader.h"
#include "platform/TextLabel.h"

void TextLocalizeWorldLabel::Deserialize(FieldReader& fields) {
    fields.Read("key", key);
    fields.Read("sheet", sheet);
}

void TextLocalizeWorldLabel::Start() {
    Localize();
}

void TextLocalizeWorldLabel::OnLanguageChanged(LanguageId) {
    Localize();
}

void TextLocalizeWorldLabel::Localize() {
    TextLabel* label = gameObject()->GetComponent<TextLabel>();
    if (!label) return;
    if (key.empty()) {
        label->text.clear();
    } else {
        label->text = sheet.empty() ? LocalizedText(key) : LocalizedText(key, sheet);
    }
}
