/*
 * Turns the offer list of the template into rows. ReadOffers filters the list into FAData while
 * the fields are read, then InitializeInternal fills onceItem with the first offer and makes a
 * copy of the row template for each further one. FAList holds the rows in offer order, and they
 * get a callback to RefreshAllItem, so a purchase in one row can redraw the others.
 */
#include "ui/FinancialAidMenu.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/FinancialAidItem.h"
#include "ui/UIAnimations.h"

void FinancialAidMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_contentArea", _contentArea);
    fields.ReadRef("onceItem", onceItem);
    fields.Read("itemTemplate", itemTemplate);
    fields.Read("rowGap", rowGap);
    ReadOffers(fields);
}

void FinancialAidMenu::ReadOffers(FieldReader& fields) {
    // A missing list is accepted silently and leaves no offers; one of the wrong type is reported.
    if (!fields.Has("FAData")) return;
    const Json& offers = fields.Raw("FAData");
    if (!offers.is_array()) {
        Log::Warning("FinancialAidMenu: FAData is not a list; no offers");
        return;
    }
    for (const Json& offer : offers) {
        const auto whole = [&offer](const char* key) {
            // The order matters: the key is looked up only once the entry is known to be an object
            // that has it. A value such as 2.0 is not an integer and fails.
            return offer.is_object() && offer.contains(key) && offer[key].is_number_integer();
        };
        if (!whole("id") || !whole("aType") || !whole("cost") || !whole("timeOfIncome")) {
            Log::Warning("FinancialAidMenu: an offer without whole numbers for id, aType, cost and "
                         "timeOfIncome is left out");
            continue;
        }
        FinancialAidModel model;
        model.id = offer["id"].get<int>();
        const int type = offer["aType"].get<int>();
        model.cost = offer["cost"].get<int>();
        model.timeOfIncome = offer["timeOfIncome"].get<int>();
        // Checked while still a plain number, so the cast below yields one of the two named kinds.
        if (type != static_cast<int>(FinancialAidType::gems) &&
            type != static_cast<int>(FinancialAidType::video)) {
            Log::Warning("FinancialAidMenu: offer ", model.id, " is of unknown kind ", type, "; left out");
            continue;
        }
        // A cost of 0 is allowed, but an offer must pay at least one minute of income.
        if (model.cost < 0 || model.timeOfIncome <= 0) {
            Log::Warning("FinancialAidMenu: offer ", model.id, " has a negative cost or no income; left out");
            continue;
        }
        model.aType = static_cast<FinancialAidType>(type);
        FAData.push_back(model);
    }
}

void FinancialAidMenu::InitializeInternal() {
    if (!onceItem) return;
    FAList.clear();
    Transform* parent = onceItem->gameObject()->transform().parent();
    auto* first = onceItem->gameObject()->GetComponent<RectTransform>();
    // With a row height of 100 and a gap of 10 the step is 110, so the row at index 2 stands 220
    // below the first.
    const float step = first ? first->size().y + rowGap : 0.0f;
    for (size_t index = 0; index < FAData.size(); ++index) {
        // The first offer uses the row already in the menu, which also supplies the parent and the
        // layout for the copies.
        FinancialAidItem* row = onceItem;
        if (index > 0) {
            GameObject* copy = Engine::Current().prefabs().Instantiate(itemTemplate, parent);
            row = copy ? copy->GetComponent<FinancialAidItem>() : nullptr;
            if (!row) {
                // Stops at the first failure and keeps the rows made so far: with 5 offers and a
                // failure at index 2, 3 are reported as not shown.
                Log::Warning("FinancialAidMenu: the row template \"", itemTemplate, "\" cannot be made; ",
                             FAData.size() - index, " offers not shown");
                break;
            }
            // Each row stands one step below the one before it.
            auto* rect = copy->GetComponent<RectTransform>();
            // Anchors, pivot and size are copied along with the position, because an anchored
            // position is relative to them and the offset would otherwise be measured from another
            // point.
            if (rect && first) {
                rect->anchorMin = first->anchorMin;
                rect->anchorMax = first->anchorMax;
                rect->pivot = first->pivot;
                rect->sizeDelta = first->sizeDelta;
                rect->anchoredPosition =
                    first->anchoredPosition - Vector2(0.0f, step * static_cast<float>(index));
            }
            // Rows are named by their place, as the first one is ("Row0").
            copy->name = "Row" + std::to_string(index);
            copy->transform().localScale = Vector3(1.0f);
            copy->transform().localPosition.z = 0.0f;
        }
        FAList.push_back(row);
        row->SetData(FAData[index], [this] { RefreshAllItem(); });
    }
    // With no offers the loop never fills the first row, so it is hidden instead of showing
    // template content.
    if (FAData.empty()) onceItem->gameObject()->SetActive(false);
}

// Gem rows need this too: after one payment the remaining gems may no longer cover another row's
// price.
void FinancialAidMenu::RefreshAllItem() {
    for (FinancialAidItem* row : FAList)
        row->Refresh();
}

Sequence& FinancialAidMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, {_contentArea}, duration);
}

Sequence& FinancialAidMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, {_contentArea}, duration);
}
