#include "ui/VideoADView.h"

#include <algorithm>

#include "common/IntExtensions.h"
#include "core/GamePlaySytem.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/MarketButton.h"

namespace {

// How often a working boost's countdown is redrawn.
constexpr float kRefreshSeconds = 1.0f;

} // namespace

void VideoADView::Deserialize(FieldReader& fields) {
    fields.ReadRef("videoBtn", videoBtn);
    fields.ReadRef("countDown", countDown);
    fields.ReadRef("duration", duration);
}

void VideoADView::Awake() {
    if (!videoBtn) return;
    if (auto* button = videoBtn->GetComponent<MarketButton>())
        button->onClick.AddListener([this] { OnClickVideo(); }, gameObject()->LifetimeToken());
}

void VideoADView::OnEnable() {
    // A panel out of sight did not count; it shows the boost's state the moment it comes back.
    if (!vAdId.empty()) Refresh();
}

void VideoADView::Start() {
    InitData();
    Refresh();
}

void VideoADView::Update(float deltaTime) {
    timeCount += deltaTime;
    if (timeCount < kRefreshSeconds) return;
    timeCount = 0.0f;
    if (incd) Refresh();
}

void VideoADView::Refresh() {
    // Written on each refresh, so that it follows a change of language.
    if (duration && duration->text != TimeText(cdTime)) duration->text = TimeText(cdTime);
    if (InEffect()) {
        CalculateTimeText();
        if (videoBtn && videoBtn->activeSelf()) videoBtn->SetActive(false);
        incd = true;
    } else {
        SetCountDown("");
        if (videoBtn && !videoBtn->activeSelf()) videoBtn->SetActive(true);
        incd = false;
    }
}

void VideoADView::OnClickVideo() {
    if (InEffect() || !GameSDK::_instance) return;
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    GameSDK::_instance->ShowRewardVideo(vAdId, [this, alive] {
        if (!alive.expired()) OnVideoComplete();
    });
}

void VideoADView::OnVideoComplete() {
    // A video that ends after the boost was bought another way pays nothing twice.
    if (InEffect()) return;
    GetReward();
    SetCountDown(TimeText(cdTime));
    if (videoBtn) videoBtn->SetActive(false);
    incd = true;
    timeCount = 0.0f;
    SaveGame();
}

void VideoADView::SetData(int seconds, const char* videoId) {
    cdTime = seconds;
    // Made, then moved in: GCC 12 warns falsely (-Wrestrict) on assigning the literal.
    vAdId = std::string(videoId);
}

int VideoADView::Now() {
    return GamePlaySytem::CurrentTime();
}

int VideoADView::SecondsUntil(int expiry) {
    return std::max(0, expiry - Now());
}

std::string VideoADView::TimeText(int seconds) const {
    return IntExtensions::ToShortReadableTime(seconds, -1, TimeExtensionsUtil::SECOND,
                                              TimeExtensionsUtil::DAY);
}

void VideoADView::SetCountDown(const std::string& text) {
    if (countDown && countDown->text != text) countDown->text = text;
}

void VideoADView::ReportAchievement(int id) {
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(id, AchievementCtrl::kAddOne);
}

void VideoADView::SaveGame() {
    if (GamePlaySytem* game = GamePlaySytem::instance; game && game->_saveSystem) game->_saveSystem->Save();
}
