/*
 * Builds the achievement rows on demand and keeps them grouped by claim state. RefreshView brings
 * the row list up to the size of the table, then RefreshRows refreshes the rows, groups them by
 * the state they report and rearranges the siblings to match. A claim calls RefreshRows alone, so
 * the list is reordered without a jump back to the top.
 */
#include "ui/AchievementMenu.h"

#include <string>

#include "meta/AchievementCtrl.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefabLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/AchievementItem.h"
#include "ui/UIAnimations.h"

void AchievementMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_body", _body);
    fields.ReadRef("scroll", scroll);
    fields.Read("prototype_item", prototype_item);
}

void AchievementMenu::InitItem(int count) {
    Transform* list = scroll && scroll->content ? &scroll->content->gameObject()->transform() : nullptr;
    if (!list) return;
    // The size of items is also the next achievement's index, so with 3 rows and a count of 5 the
    // loop makes rows 3 and 4, and with the count unchanged it makes none.
    while (static_cast<int>(items.size()) < count) {
        GameObject* row = Engine::Current().prefabs().Instantiate(prototype_item, list);
        AchievementItem* item = row ? row->GetComponent<AchievementItem>() : nullptr;
        // Leaving is necessary here: items would not grow, so the loop would never end.
        if (!item) {
            Log::Error("Achievements: the row template \"", prototype_item, "\" cannot be made");
            return;
        }
        // Named by achievement, so that each row can be found.
        row->name = "Achievement" + std::to_string(items.size());
        item->Setup(static_cast<int>(items.size()));
        item->OnClaimed = [this] { RefreshRows(); };
        items.push_back(item);
    }
}

void AchievementMenu::RefreshView() {
    AchievementCtrl* achievements = AchievementCtrl::Current();
    if (!achievements) return;
    InitItem(static_cast<int>(achievements->achvData.size()));
    RefreshRows();
    if (scroll) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void AchievementMenu::RefreshRows() {
    AchievementCtrl* achievements = AchievementCtrl::Current();
    if (!achievements || items.empty()) return;
    achievements->RefreshView();
    std::vector<AchievementItem*> claimable;
    std::vector<AchievementItem*> open;
    std::vector<AchievementItem*> complete;
    // Walking items in table order keeps that order within each group: rows 0 to 3 in the states
    // open, claimable, claimed, claimable are shown as 1, 3, 0, 2.
    for (AchievementItem* item : items) {
        const int state = item->RefreshItem(*achievements);
        auto& bucket = state == AchievementCtrl::kTierClaimable ? claimable
                       : state == AchievementCtrl::kTierClaimed ? complete
                                                                : open;
        bucket.push_back(item);
    }
    // Each row moved to the end of the list in turn leaves them in this order.
    for (const auto* bucket : {&claimable, &open, &complete}) {
        for (AchievementItem* item : *bucket)
            item->gameObject()->transform().SetAsLastSibling();
    }
    // The rows share one parent, so the first row's parent is the list to lay out again; the check
    // for empty items above keeps front() valid.
    Transform* list = items.front()->gameObject()->transform().parent();
    if (auto* layout = list ? list->gameObject()->GetComponent<LayoutGroup>() : nullptr) layout->Rebuild();
}

Sequence& AchievementMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_header, {_body}, duration);
}

Sequence& AchievementMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_header, {_body}, duration);
}
