/*
 * Turns the template's research list into a column of widgets and keeps them current. Deserialize
 * checks and stores the records, and InitializeInternal, which must come after it, makes a widget
 * from each. From then on the widgets are fully redrawn when the menu gains focus, while Update
 * only recolours their buttons each frame.
 */
#include "ui/PremiumResearchesMenu.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefabLibrary.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/EpicResearchWidget.h"
#include "ui/UIAnimations.h"

namespace {

// One record of the template's list; a record that names no known research is left out, with a
// message, so a damaged list still shows the others.
bool ReadRecord(const Json& node, PremiumResearchStaticModel& record) {
    // The id is the one field checked for presence and type here; the fields below fall back to a
    // default when absent.
    if (!node.is_object() || !node.contains("id") || !node["id"].is_string()) return false;
    record.id = node["id"].get<std::string>();
    if (!EpicResearchWidget::IsKnown(record.id)) return false;
    const std::string type = node.value("type", std::string());
    if (!EpicResearchWidget::TypeFromName(type, record.type)) return false;
    record.shop = node.value("shop", std::string());
    record.tier = node.value("tier", 0);
    // Only the exact text "Premium" means gems; any other name is taken as money.
    record.currency =
        node.value("currency", std::string("Normal")) == "Premium" ? Currency::Premium : Currency::Normal;
    record.icon = node.value("icon", std::string());
    record.prices = node.value("prices", 0);
    record.show_in_menu = node.value("show_in_menu", true);
    record._bonus = node.value("_bonus", 0.0);
    // A price of 0 is accepted, while a negative one refuses the whole record. The record is
    // already filled by then, so the caller must drop it on false.
    return record.prices >= 0;
}

} // namespace

void PremiumResearchesMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_scrollContentParent", _scrollContentParent);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_contentArea", _contentArea);
    fields.Read("_researchPrefab", _researchPrefab);
    // An absent list, or one that is not an array, leaves the present records in place; an empty
    // array clears them.
    if (!fields.Has("researchesTemplateIds") || !fields.Raw("researchesTemplateIds").is_array()) return;
    researchesTemplateIds.clear();
    for (const Json& node : fields.Raw("researchesTemplateIds")) {
        // A fresh record for each node, so nothing read from a refused one carries over to the
        // next.
        PremiumResearchStaticModel record;
        if (ReadRecord(node, record)) {
            researchesTemplateIds.push_back(record);
        } else {
            Log::Warning("PremiumResearchesMenu: a research record is not one the game knows, left out: ",
                         node.dump());
        }
    }
}

void PremiumResearchesMenu::InitializeInternal() {
    // This forgets the pointers only. Widget objects made earlier would stay under the parent, so
    // a second run would add a second set.
    _widgets.clear();
    Transform* parent = _scrollContentParent ? _scrollContentParent : transform();
    for (const PremiumResearchStaticModel& record : researchesTemplateIds) {
        GameObject* object = Engine::Current().prefabs().Instantiate(_researchPrefab, parent);
        auto* widget = object ? object->GetComponent<EpicResearchWidget>() : nullptr;
        if (!widget) {
            Log::Error("PremiumResearchesMenu: the template \"", _researchPrefab,
                       "\" has no research widget");
            // Every record uses the same template, so the next one would fail too; the remaining
            // records are not tried.
            return;
        }
        // Scale and position are set after parenting, so each widget starts at its parent's scale
        // and origin whatever the template holds.
        object->transform().localScale = Vector3(1.0f);
        object->transform().localPosition = Vector3(0.0f);
        widget->LoadData(record);
        _widgets.push_back(widget);
    }
}

void PremiumResearchesMenu::RefreshResearches() {
    for (EpicResearchWidget* widget : _widgets)
        widget->RefreshVisuals();
}

void PremiumResearchesMenu::GetFocus() {
    MarketMenu::GetFocus();
    RefreshResearches();
}

void PremiumResearchesMenu::Update(float) {
    // A closed menu skips the per-frame work; GetFocus brings the widgets up to date later.
    if (!IsSubscribedToEvents) return;
    for (EpicResearchWidget* widget : _widgets)
        widget->RefreshButtonColor();
}

Sequence& PremiumResearchesMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, {_contentArea}, duration);
}

Sequence& PremiumResearchesMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, {_contentArea}, duration);
}
