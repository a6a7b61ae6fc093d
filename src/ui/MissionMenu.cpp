/*
 * Shows the current mission from MissionController and pays it out on a tap. ShowContent lets the
 * controller prepare the mission and then calls Refresh, which Update repeats every frame while
 * the menu is subscribed to events. OnClaim pays, freezes the panel through _claiming and
 * schedules ShowContent, which lifts the freeze and fills the panel again. Apart from that flag
 * the menu keeps no mission state of its own.
 */
#include "ui/MissionMenu.h"

#include <string>

#include "common/ExtensionsUtil.h"
#include "common/LocalizedText.h"
#include "meta/MissionController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"
#include "ui/UIAnimations.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"

namespace {

// Refresh can run every frame, so the label is written only when its text differs.
void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// The middle of `element` on the screen, where a burst of coins starts.
Vector3 ScreenCentre(const Component* element) {
    const auto* rect = element ? element->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Without a rectangle the burst starts at the origin. Otherwise a box at x 100 that is 40 wide
    // gives 120.
    if (!rect) return Vector3(0.0f);
    const ScreenRect box = rect->screenRect();
    return Vector3(box.x + box.width * 0.5f, box.y + box.height * 0.5f, 0.0f);
}

} // namespace

void MissionMenu::Deserialize(FieldReader& fields) {
    MarketMenu::Deserialize(fields);
    fields.ReadRef("_header", _header);
    fields.ReadRef("_body", _body);
    fields.ReadRef("info_text", info_text);
    fields.ReadRef("process_num", process_num);
    fields.ReadRef("reward_num", reward_num);
    fields.ReadRef("_progress", _progress);
    fields.ReadRef("getRewardBtn", getRewardBtn);
    fields.ReadRef("icon_money", icon_money);
    fields.ReadRef("icon_gems", icon_gems);
}

void MissionMenu::InitializeInternal() {
    if (getRewardBtn) getRewardBtn->onClick.AddListener([this] { OnClaim(); }, gameObject()->LifetimeToken());
}

void MissionMenu::ShowContent() {
    _claiming = false;
    // The controller goes first, because it fixes the reward that Refresh then prints.
    if (MissionController* missions = MissionController::Current()) missions->ShowContent();
    Refresh();
}

void MissionMenu::Update(float) {
    // The progress moves while the panel is open: a customer served counts at once.
    if (IsSubscribedToEvents && !_claiming) Refresh();
}

void MissionMenu::Refresh() {
    MissionController* missions = MissionController::Current();
    const MissionData* mission = missions ? missions->CurrentMission() : nullptr;
    if (!mission) {
        SetText(info_text, "");
        SetText(process_num, "");
        SetText(reward_num, "");
        SetShown(icon_money, false);
        SetShown(icon_gems, false);
        if (getRewardBtn) getRewardBtn->interactable(false);
        return;
    }
    // The text keys are one ahead of the ids, so mission 0 reads MISSION_DESC_1.
    const std::string key = "MISSION_DESC_" + std::to_string(missions->currentId() + 1);
    SetText(info_text, TextFormat::Format(LocalizedText(key, "UI"), {mission->condition}));
    SetText(process_num, std::to_string(missions->mProgress) + "/" + std::to_string(mission->condition));
    if (_progress)
        _progress->value(static_cast<float>(missions->mProgress) / static_cast<float>(mission->condition));
    const bool money = mission->type == MissionController::kMoneyReward;
    SetShown(icon_money, money);
    // The icons are tested separately, so a reward of neither type shows neither icon.
    SetShown(icon_gems, mission->type == MissionController::kGemReward);
    std::string unit;
    SetText(reward_num, money ? ExtensionsUtil::ToShortUnitWithUnits(missions->reward)
                              : ExtensionsUtil::ToShortNoDecimalsUnit(missions->reward, unit));
    if (getRewardBtn) getRewardBtn->interactable(missions->CanClaim());
}

void MissionMenu::OnClaim() {
    MissionController* missions = MissionController::Current();
    // _claiming refuses a tap during the pause, and CanClaim is asked again because the button's
    // state dates from the last Refresh.
    if (_claiming || !missions || !missions->CanClaim()) return;
    // Read before GetReward, so that the burst matches the mission being paid whatever that call
    // changes.
    const bool money = missions->CurrentMission()->type == MissionController::kMoneyReward;
    missions->GetReward();
    if (UISystem::instance && UISystem::instance->_uiEffect) {
        UIEffectController& effects = *UISystem::instance->_uiEffect;
        if (money) {
            effects.BombMoney(ScreenCentre(getRewardBtn));
        } else {
            effects.BombGems(ScreenCentre(getRewardBtn));
        }
    }
    // Stops Update from refreshing, which could otherwise enable the button again or replace the
    // paid mission before the pause ends.
    _claiming = true;
    if (getRewardBtn) getRewardBtn->interactable(false);
    // The call is linked to the object's lifetime, not to the panel being open.
    Engine::Current().scheduler().DelayedCall(
        MissionController::kNextMissionDelay, [this] { ShowContent(); }, gameObject()->LifetimeToken());
}

Sequence& MissionMenu::ShowAnimatedInternal(float duration) {
    return UIAnimations::ShowMenu(_header, {_body}, duration);
}

Sequence& MissionMenu::HideAnimatedInternal(float duration) {
    return UIAnimations::HideMenu(_header, {_body}, duration);
}
