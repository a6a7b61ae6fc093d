/*
 * Builds the gem shop from the pack list in its template and animates its rows. Deserialize reads
 * the list, the row template's name and the parent, all of which must be in place before
 * InitializeInternal makes the widgets. Each pack becomes a ShopInAppWidget, which handles its own
 * purchase. The show and hide animations gather the rows' groups afresh from _shopWidgets each
 * time.
 */
#include "ui/ShopMenu.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefabLibrary.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/ShopInAppWidget.h"
#include "ui/UIAnimations.h"

namespace {

// A pack of the template's list; a field of the wrong type keeps its default, and is logged.
InAppStaticModel ReadPack(const Json& entry) {
    // The fields are read in this order inside one try, so the first of the wrong type ends the
    // reading. With a bad "price", id, sku and name are kept, while price, reward and icon stay at
    // their defaults. The pack is still returned and gets its row.
    InAppStaticModel pack;
    try {
        pack.id = entry.value("id", 0);
        pack.sku = entry.value("sku", std::string());
        pack.name = entry.value("name", std::string());
        pack.price = entry.value("price", std::string());
        pack.reward = entry.value("reward", 0);
        pack.icon = entry.value("icon", std::string());
    } catch (const std::exception& error) {
        Log::Warning("Template: a gem pack of the shop is not readable (", error.what(), ")");
    }
    return pack;
}

} // namespace

void ShopMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    if (fields.Has("innAppsList")) {
        const Json& list = fields.Raw("innAppsList");
        // Emptied first, so that a template read again replaces the packs instead of adding to
        // them. Without the key the list is left as it was.
        innAppsList.clear();
        if (list.is_array()) {
            for (const Json& entry : list) {
                // Entries that are not objects are passed over without a log line.
                if (entry.is_object()) innAppsList.push_back(ReadPack(entry));
            }
        } else {
            Log::Warning("Template: the shop's \"innAppsList\" is not a list; the shop has no packs");
        }
    }
    fields.Read("innAppPrefab", innAppPrefab);
    fields.ReadRef("_widgetsParent", _widgetsParent);
    fields.ReadRef("_headerArea", _headerArea);
    fields.ReadRef("_contentArea", _contentArea);
}

void ShopMenu::InitializeInternal() {
    CreateWidgets();
}

void ShopMenu::CreateWidgets() {
    Log::Info("SHOP INIT");
    // Only the pointers are dropped here; the row objects themselves are not destroyed, so a
    // second call would add rows beside the old ones.
    _shopWidgets.clear();
    // Without a parent in the template the rows go directly under the menu's own transform.
    Transform* parent = _widgetsParent ? _widgetsParent : transform();
    for (const InAppStaticModel& pack : innAppsList) {
        GameObject* row = Engine::Current().prefabs().Instantiate(innAppPrefab, parent);
        auto* widget = row ? row->GetComponent<ShopInAppWidget>() : nullptr;
        // Covers both a template that could not be made and one without the component. Only this
        // pack is skipped, so _shopWidgets holds no null and RowGroups can use its entries
        // unchecked.
        if (!widget) {
            Log::Warning("Shop: the row template \"", innAppPrefab, "\" has no ShopInAppWidget");
            continue;
        }
        row->transform().localScale = Vector3(1.0f);
        _shopWidgets.push_back(widget);
        widget->LoadData(pack);
    }
}

std::vector<CanvasGroup*> ShopMenu::RowGroups() const {
    std::vector<CanvasGroup*> groups;
    for (ShopInAppWidget* row : _shopWidgets) {
        // The animation works on the group of the row's "Content" child, not on the row itself. A
        // row without that child or group is left out of the animation but stays in the shop.
        Transform* content = row->transform()->Find(ShopInAppWidget::kContentChild);
        if (auto* group = content ? content->gameObject()->GetComponent<CanvasGroup>() : nullptr)
            groups.push_back(group);
    }
    return groups;
}

Sequence& ShopMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_headerArea, RowGroups(), duration);
}

Sequence& ShopMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_headerArea, RowGroups(), duration);
}
