/*
 * Runs the gem gift as a cycle of offer, claim and countdown around the deadline in
 * BuffCd.officeFreeGemsCD. InitializeInternal loads the stored offer, Start fills in a missing
 * one, and Refresh picks the waiting or the ready layout by comparing the clock with the deadline.
 * GetReward pays, sets a new deadline and shows the countdown at once, after which Update polls
 * Refresh until the gift is ready. incd keeps that polling going, and canFix lets the waiting
 * layout be set once per countdown.
 */
#include "ui/OfficeFreeGems.h"

#include <algorithm>
#include <string>

#include "common/IntExtensions.h"
#include "common/LocalizedText.h"
#include "common/TimeExtensionsUtil.h"
#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/MarketButton.h"
#include "ui/MarketSlider.h"
#include "ui/TextFormat.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kFreeGemCheckDelay = 0.2f;
constexpr float kOfficeBackCheckDelay = 0.35f;

void SetShown(Component* component, bool shown) {
    if (component && component->gameObject()->activeSelf() != shown)
        component->gameObject()->SetActive(shown);
}

// A failed write is only logged; the amount in rewardGems still holds while the object lives.
void StoreOffer(int gems) {
    if (!Engine::Current().preferences().SetInt(PrefKeys::OfficeFreeGems.name, gems))
        Log::Error("OfficeFreeGems: the gift on offer could not be stored");
}

std::string CountdownText(int seconds) {
    return TextFormat::Format(LocalizedText("OFFICE_FRREGEMS", "UI"),
                              {IntExtensions::ToShortReadableTime(seconds, -1, TimeExtensionsUtil::SECOND,
                                                                  TimeExtensionsUtil::DAY)});
}

} // namespace

void OfficeFreeGems::Deserialize(FieldReader& fields) {
    fields.ReadRef("group", group);
    fields.ReadRef("processBar", processBar);
    fields.ReadRef("diamonds", diamonds);
    fields.ReadRef("info", info);
    fields.ReadRef("gemNum_label", gemNum_label);
    fields.ReadRef("rewardBtn", rewardBtn);
}

void OfficeFreeGems::InitializeInternal() {
    // Without the flag, a repeated initialization would add a second listener and call GetReward
    // twice for one tap.
    if (rewardBtn && !_bound) {
        _bound = true;
        rewardBtn->onClick.AddListener([this] { GetReward(); }, gameObject()->LifetimeToken());
    }
    rewardGems = Engine::Current().preferences().GetInt(PrefKeys::OfficeFreeGems.name,
                                                        PrefKeys::OfficeFreeGems.defaultValue);
    // The label shows what a tap grants, from the first frame of every opening.
    ShowOffer();
    const MarketView* view = MarketView::Current();
    if (alert_obj) alert_obj->color.a = view && view->isOfficeFreeGemsCdOver() ? 1.0f : 0.0f;
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver()) {
        // The guided tap goes through the same GetReward as the button, and the guide's next step
        // is checked once it returns.
        tutorial->SetCallback(GuideStep::ClickFreeGem, [this] {
            GetReward();
            if (TutorialController* guide = TutorialController::_instance)
                guide->CheckGuide(GuideStep::ClickOfficeBack, kOfficeBackCheckDelay);
        });
    }
}

void OfficeFreeGems::Start() {
    // An amount of 0 or less counts as no offer yet. InitializeInternal has to load the stored one
    // first, or the field's initial 0 would replace it with 30.
    if (rewardGems <= 0) {
        rewardGems = maxReward;
        StoreOffer(rewardGems);
    }
    canFix = true;
    Refresh();
}

void OfficeFreeGems::OnEnable() {
    TutorialController* tutorial = TutorialController::_instance;
    if (tutorial && !tutorial->isGuideOver())
        tutorial->CheckGuide(GuideStep::ClickFreeGem, kFreeGemCheckDelay);
}

void OfficeFreeGems::Update(float deltaTime) {
    timeCount += deltaTime;
    // Refresh runs about once a second during a countdown; when it finds the gift ready it clears
    // incd, which ends the polling.
    if (timeCount > 1.0f && incd) {
        Refresh();
        timeCount = 0.0f;
    }
}

void OfficeFreeGems::ShowOffer() {
    if (gemNum_label) gemNum_label->text = std::to_string(rewardGems);
}

void OfficeFreeGems::Refresh() {
    const int now = GamePlaySytem::CurrentTime();
    const int cd = GamePlaySytem::BuffCd.officeFreeGemsCD;
    if (now < cd) {
        if (info) info->text = CountdownText(cd - now);
        // The bar shows the elapsed share: with 7200 s of 28800 left it stands at 0.75.
        if (processBar) processBar->value(1.0f - static_cast<float>(cd - now) / cdTime);
        incd = true;
        if (canFix) {
            SetShown(rewardBtn, false);
            SetShown(processBar, true);
            if (diamonds) diamonds->color.a = 0.0f;
            if (gemNum_label) gemNum_label->text = std::to_string(perReward);
            canFix = false;
        }
        return;
    }
    incd = false;
    if (info) info->text.clear();
    if (diamonds) diamonds->color.a = 1.0f;
    SetShown(processBar, false);
    SetShown(rewardBtn, true);
    // An offer already at 30 is kept. After a claim it is 10, so it is worked out from the waiting
    // time.
    if (rewardGems < maxReward) {
        // 10 gems as soon as the countdown ends, 20 after eight more hours, 30 after sixteen.
        const int waited = (now - cd) / cdTime + 1;
        // At 30000 s past the deadline, 30000 / 28800 + 1 is 2 in whole numbers, so 20 gems; from
        // 57600 s on the result stays at 30.
        rewardGems = std::min(3, waited) * perReward;
        // Kept, so that the next opening offers (and shows) the same amount.
        StoreOffer(rewardGems);
    }
    ShowOffer();
}

void OfficeFreeGems::GetReward() {
    const int now = GamePlaySytem::CurrentTime();
    // The button and the guide both end here, so the deadline is tested again; a second call finds
    // the one set below and grants nothing.
    if (now < GamePlaySytem::BuffCd.officeFreeGemsCD || rewardGems <= 0) return;
    GamePlaySytem::BuffCd.officeFreeGemsCD = now + cdTime;
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kMission);
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kAchievement, AchievementCtrl::kAddOne);
    GamePlaySytem* game = GamePlaySytem::instance;
    // Added while rewardGems still holds the claimed amount, and before Save so that the save can
    // include them.
    if (MarketSystem::_instance) MarketSystem::_instance->AddGems(rewardGems);
    if (game && game->_saveSystem) game->_saveSystem->Save();
    StoreOffer(perReward);
    rewardGems = perReward;
    SetShown(rewardBtn, false);
    if (info) info->text = CountdownText(cdTime);
    ShowOffer();
    if (diamonds) diamonds->color.a = 0.0f;
    if (alert_obj) alert_obj->color.a = 0.0f;
    SetShown(processBar, true);
    if (processBar) processBar->value(0.0f);
    incd = true;
    canFix = true;
    // Listeners are told last, when the deadline, the offer and the display are already updated.
    OnOperationPerformed.Invoke();
}

Sequence& OfficeFreeGems::ShowAnimated(float duration) {
    return UIAnimations::ShowGroupFadeIn(group, duration);
}

Sequence& OfficeFreeGems::HideAnimated(float duration) {
    return UIAnimations::HideGroupFadeOut(group, duration);
}
