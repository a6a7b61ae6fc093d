/*
 * Fills one achievement row from the controller's data and turns a press on its claim button into
 * a claim. Setup binds the row to an achievement and has to come before RefreshItem, which indexes
 * the tables by that id. RefreshItem stores the claimable tier in rewardIndex, and ClickGetReward
 * hands it back to the controller.
 */
#include "ui/AchievementItem.h"

#include <algorithm>
#include <string>

#include "common/LocalizedText.h"
#include "meta/AchievementCtrl.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"

namespace {

void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void AchievementItem::Deserialize(FieldReader& fields) {
    fields.ReadRef("title", title);
    fields.ReadRef("reward_text", reward_text);
    fields.ReadRef("progress_text", progress_text);
    fields.ReadRef("slider", slider);
    fields.ReadRef("rewardBtn", rewardBtn);
    fields.ReadRef("completeObj", completeObj);
}

void AchievementItem::Setup(int achievement) {
    id = achievement;
    // Each call adds another listener, so Setup belongs once per row.
    if (rewardBtn)
        rewardBtn->onClick.AddListener([this] { ClickGetReward(); }, gameObject()->LifetimeToken());
}

int AchievementItem::RefreshItem(const AchievementCtrl& achievements) {
    const int tier = achievements.ShownTier(id);
    // With no tier to show the row hides itself, yet it still answers a state, so the menu can
    // sort it like the others.
    if (tier < 0) {
        SetShown(gameObject(), false);
        return AchievementCtrl::kTierOpen;
    }
    const AchievementData& data = achievements.achvData[static_cast<size_t>(id)];
    const int state = achievements.ShownState(id);
    const int threshold = data.condition[static_cast<size_t>(tier)];
    SetText(title, TextFormat::Format(LocalizedText("ACHIEVEMENT_" + data.info, "UI"), {threshold}));
    // Capping at the threshold stops text and bar at full: progress 130 against a threshold of 100
    // reads "100/100" and sets the slider to 1.
    const int value = std::min(achievements.achvProg[static_cast<size_t>(id)].progress, threshold);
    SetText(progress_text, std::to_string(value) + "/" + std::to_string(threshold));
    if (slider)
        slider->value(threshold > 0 ? static_cast<float>(value) / static_cast<float>(threshold) : 1.0f);
    SetText(reward_text, std::to_string(data.reward[static_cast<size_t>(tier)]));
    if (rewardBtn) {
        rewardBtn->interactable(state == AchievementCtrl::kTierClaimable);
        SetShown(rewardBtn->gameObject(), state != AchievementCtrl::kTierClaimed);
    }
    SetShown(completeObj, state == AchievementCtrl::kTierClaimed);
    // In the other states rewardIndex keeps its old value, which does no harm while the button is
    // hidden or not interactable.
    if (state == AchievementCtrl::kTierClaimable) rewardIndex = tier;
    return state;
}

void AchievementItem::ClickGetReward() {
    AchievementCtrl* achievements = AchievementCtrl::Current();
    // A claim the controller refuses ends here, with no burst of gems and no OnClaimed.
    if (!achievements || !achievements->GetRewardById(id, rewardIndex)) return;
    if (UISystem::instance && UISystem::instance->_uiEffect) {
        const auto* rect = rewardBtn ? rewardBtn->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (rect) {
            const ScreenRect box = rect->screenRect();
            UISystem::instance->_uiEffect->BombGems(
                Vector3(box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0.0f));
        }
    }
    if (OnClaimed) OnClaimed();
}
