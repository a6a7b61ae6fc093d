/*
 * Tracks achievement progress, opens reward tiers for claiming and pays their gems. InitList must
 * run first: it loads the table and makes the progress list at least as long, which the
 * index-based methods depend on. Progress then arrives through SetProgress, FixedRewardState moves
 * reached tiers from open to claimable, and GetRewardById moves them on to claimed. The row
 * counters and the badge are derived from those states and updated after they change.
 */
#include "meta/AchievementCtrl.h"

#include <algorithm>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementList.h"
#include "meta/TableText.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "simulation/RunStatistics.h"

void AchievementCtrl::Deserialize(FieldReader& fields) {
    fields.Read("dataTxt", dataTxt);
    fields.ReadRef("red_point", red_point);
}

void AchievementCtrl::LoadData() {
    // Cleared first, so a table that fails to load leaves no achievements and every id counts as
    // unknown.
    achvData.clear();
    const auto table = TableText::Load(dataTxt);
    if (!table) return;
    auto list = _json.DeserializeObject<AchievementList>(*table);
    if (!list) {
        Log::Error("Achievements: the table \"", dataTxt, "\" cannot be read; no achievements this run");
        return;
    }
    achvData = std::move(list->data);
    for (size_t i = 0; i < achvData.size(); ++i) {
        if (achvData[i].id != static_cast<int>(i)) {
            Log::Warning("Achievements: record ", i, " has id ", achvData[i].id, "; its position is used");
        }
    }
}

void AchievementCtrl::InitList(std::vector<AchievementProgress> p) {
    LoadData();
    // Must be read before the move below empties the parameter.
    const bool adopted = !p.empty();
    achvProg = std::move(p);
    if (achvProg.size() < achvData.size() && adopted) {
        Log::Info("Achievements: the save holds ", achvProg.size(), " of ", achvData.size(),
                  " achievements; the new ones start at 0");
    }
    // Entries beyond the table are kept as they are, unread, so that a table that comes back
    // finds its progress again.
    for (size_t i = 0; i < achvData.size(); ++i) {
        if (i < achvProg.size()) {
            Repair(achvProg[i], achvData[i]);
        } else {
            // Indices rise one by one, so the appended entry lands exactly at position i.
            achvProg.push_back(AchievementProgress::Create(0, static_cast<int>(achvData[i].reward.size())));
        }
        // Catches thresholds the saved count already meets, for instance when the table now asks
        // for 10 and the save holds 12.
        FixedRewardState(static_cast<int>(i));
    }
    RefreshView();
    // A new game leaves the badge as the scene has it until a first threshold is met.
    if (adopted) ShowBadge(AnyClaimable());
}

void AchievementCtrl::Repair(AchievementProgress& entry, const AchievementData& data) const {
    if (entry.progress < 0) {
        Log::Warning("Achievements: saved progress ", entry.progress, " of \"", data.info, "\" reset to 0");
        entry.progress = 0;
    }
    // Extra states (a tier the table no longer has) are kept; missing ones start open.
    if (entry.rewardState.size() < data.reward.size())
        entry.rewardState.resize(data.reward.size(), kTierOpen);
    for (int& state : entry.rewardState) {
        if (state < kTierOpen || state > kTierClaimed) {
            Log::Warning("Achievements: saved tier state ", state, " of \"", data.info,
                         "\" is unknown; reopened");
            state = kTierOpen;
        }
    }
}

// Both lists are checked because a save may hold more entries than the table, and both are empty
// before InitList.
bool AchievementCtrl::IsKnown(int id) const {
    return id >= 0 && id < static_cast<int>(achvData.size()) && id < static_cast<int>(achvProg.size());
}

int AchievementCtrl::TierCount(int id) const {
    if (!IsKnown(id)) return 0;
    const AchievementData& data = achvData[static_cast<size_t>(id)];
    // Three thresholds with two rewards make two tiers; the third threshold still caps the
    // progress.
    return static_cast<int>(std::min(data.condition.size(), data.reward.size()));
}

AchievementCtrl* AchievementCtrl::Current() {
    return GamePlaySytem::instance ? GamePlaySytem::instance->_achvCtrl : nullptr;
}

// With thresholds 10 and 50, adding one to 49 gives 50 and a further add changes nothing, while
// setting 80 stores 50. Setting a lower value is allowed and leaves tiers already reached as they
// are.
void AchievementCtrl::SetProgress(int id, int pg) {
    if (!IsKnown(id)) {
        Log::Warning("Achievements: progress for unknown achievement ", id, " ignored");
        return;
    }
    AchievementProgress& entry = achvProg[static_cast<size_t>(id)];
    const std::vector<int>& condition = achvData[static_cast<size_t>(id)].condition;
    if (pg < 0) {
        // Compared before adding, so that a counter at the top of the int range cannot wrap.
        if (condition.empty() || entry.progress < condition.back()) ++entry.progress;
    } else {
        entry.progress = pg;
    }
    if (!condition.empty()) entry.progress = std::min(entry.progress, condition.back());
    if (FixedRewardState(id)) RefreshView();
}

// The caller must have checked the id. Only open tiers change, so a claimed one cannot become
// claimable again. One jump can reach several tiers: going from 0 to 50 with thresholds 10 and 50
// turns both claimable.
bool AchievementCtrl::FixedRewardState(int id) {
    AchievementProgress& entry = achvProg[static_cast<size_t>(id)];
    const std::vector<int>& condition = achvData[static_cast<size_t>(id)].condition;
    bool reached = false;
    for (int tier = 0; tier < TierCount(id); ++tier) {
        int& state = entry.rewardState[static_cast<size_t>(tier)];
        if (state == kTierOpen && entry.progress >= condition[static_cast<size_t>(tier)]) {
            state = kTierClaimable;
            reached = true;
        }
    }
    if (reached) ShowBadge(true);
    return reached;
}

// States 2, 1, 0 show tier 1; states 2, 2, 2 show tier 2, the last.
int AchievementCtrl::ShownTier(int id) const {
    const int tiers = TierCount(id);
    if (tiers == 0) return -1;
    const std::vector<int>& states = achvProg[static_cast<size_t>(id)].rewardState;
    for (int tier = 0; tier < tiers; ++tier) {
        if (states[static_cast<size_t>(tier)] < kTierClaimed) return tier;
    }
    return tiers - 1;
}

int AchievementCtrl::ShownState(int id) const {
    const int tier = ShownTier(id);
    if (tier < 0) return kTierOpen;
    return achvProg[static_cast<size_t>(id)].rewardState[static_cast<size_t>(tier)];
}

// Counts rows, not tiers: a row with two claimable tiers adds one. Rows without tiers report open
// and count in neither number.
void AchievementCtrl::RefreshView() {
    canget_num = 0;
    complete_num = 0;
    for (int id = 0; id < static_cast<int>(achvData.size()); ++id) {
        const int state = ShownState(id);
        if (state == kTierClaimable) ++canget_num;
        if (state == kTierClaimed) ++complete_num;
    }
}

bool AchievementCtrl::GetRewardById(int id, int index) {
    // An unknown id has zero tiers, so this test also rejects bad ids before the lists are
    // indexed.
    if (index < 0 || index >= TierCount(id)) {
        Log::Warning("Achievements: no tier ", index, " in achievement ", id, "; nothing claimed");
        return false;
    }
    int& state = achvProg[static_cast<size_t>(id)].rewardState[static_cast<size_t>(index)];
    // A tier pays once, and only after its threshold was met.
    if (state != kTierClaimable) return false;
    if (!MarketView::Current()) {
        Log::Error("Achievements: no market to add the gems to; the tier stays claimable");
        return false;
    }
    // Marked before the gems are added, so a repeated claim during that call would be turned away
    // above.
    state = kTierClaimed;
    MarketSystem::_instance->AddGems(achvData[static_cast<size_t>(id)].reward[static_cast<size_t>(index)]);
    Engine::Current().Shared<RunStatistics>().achievement_tiers_claimed += 1;
    RefreshView();
    // Recomputed rather than switched off, because another tier may still be waiting.
    ShowBadge(AnyClaimable());
    return true;
}

// Looks at every tier, not only the shown one.
bool AchievementCtrl::AnyClaimable() const {
    for (int id = 0; id < static_cast<int>(achvData.size()); ++id) {
        const auto& states = achvProg[static_cast<size_t>(id)].rewardState;
        for (int tier = 0; tier < TierCount(id); ++tier) {
            if (states[static_cast<size_t>(tier)] == kTierClaimable) return true;
        }
    }
    return false;
}

void AchievementCtrl::ShowBadge(bool shown) {
    if (red_point) red_point->SetActive(shown);
}
