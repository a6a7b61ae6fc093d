#include "ui/OfficeManagerStatsTab.h"

#include "platform/FieldReader.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIAnimations.h"

void OfficeManagerStatsTab::Deserialize(FieldReader& fields) {
    fields.ReadRef("_summary", _summary);
    fields.ReadRef("_productsList", _productsList);
}

Sequence& OfficeManagerStatsTab::ShowAnimated(float duration) {
    return UIAnimations::ShowMenu(_summary, {_productsList}, duration);
}

Sequence& OfficeManagerStatsTab::HideAnimated(float duration) {
    return UIAnimations::HideMenu(_summary, {_productsList}, duration);
}
