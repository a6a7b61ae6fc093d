#pragma once

#include <string>
#include <vector>

#include "meta/AchievementData.h"
#include "meta/AchievementProgress.h"
#include "platform/Component.h"
#include "platform/JsonSystem.h"

class GameObject;

// The long-running counters with gem rewards in tiers. Every achievement runs at once;
// gameplay reports progress by achievement index, a tier becomes claimable the moment its
// threshold is met, and each tier is claimed once, lowest first. The progress list is saved
// with the game.
class AchievementCtrl : public Component {
public:
    // The states of a tier in AchievementProgress.rewardState.
    static constexpr int kTierOpen = 0;
    static constexpr int kTierClaimable = 1;
    static constexpr int kTierClaimed = 2;
    // SetProgress with a negative value adds this much.
    static constexpr int kAddOne = -1;

    void Deserialize(FieldReader& fields) override;

    // The table's resource name.
    std::string dataTxt = "data/achievements";
    // The badge on the achievements button; may be missing.
    GameObject* red_point = nullptr;

    JsonSystem _json;
    std::vector<AchievementData> achvData;
    // Progress by achievement index; saved as achievementProgresses.
    std::vector<AchievementProgress> achvProg;
    // Rows whose shown tier is claimable, and rows with every tier claimed.
    int canget_num = 0;
    int complete_num = 0;

    // Loads the table and adopts the saved progress (an empty list starts every achievement
    // at 0), repaired to fit the table.
    void InitList(std::vector<AchievementProgress> p);
    // A negative `pg` adds one, any other value becomes the progress; either way capped at the
    // last threshold, and the tiers it reaches become claimable.
    void SetProgress(int id, int pg);
    // The achievements of the game in play, or nothing while there are none.
    static AchievementCtrl* Current();
    // Claims tier `index` of achievement `id`: its gems are added once. False when that tier
    // is not claimable.
    bool GetRewardById(int id, int index);
    // The tier a row shows: the first one not claimed yet, or the last when all are claimed;
    // -1 for an achievement without tiers or outside the table.
    int ShownTier(int id) const;
    // The state of the shown tier (kTierOpen for an achievement outside the table).
    int ShownState(int id) const;
    // Number of tiers: the rewards that have a threshold.
    int TierCount(int id) const;
    // Recounts canget_num and complete_num.
    void RefreshView();

private:
    void LoadData();
    bool IsKnown(int id) const;
    // Brings a saved entry in line with its record: one state per tier, progress within the cap.
    void Repair(AchievementProgress& entry, const AchievementData& data) const;
    // Tiers whose threshold is met become claimable; true when one did.
    bool FixedRewardState(int id);
    bool AnyClaimable() const;
    void ShowBadge(bool shown);
};
