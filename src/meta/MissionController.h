#pragma once

#include <string>
#include <vector>

#include "meta/MissionData.h"
#include "platform/Component.h"
#include "platform/JsonSystem.h"

class GameObject;

// The player's one current mission: missions from the table play one after another in a
// random order, and a used-up order is drawn afresh, so they repeat for ever. Gameplay reports
// actions by mission index and only the current mission counts them. The order and the
// progress are saved with the game (missionList, missionProgress).
class MissionController : public Component {
public:
    // Missions whose eligibility depends on the shops having room to grow.
    static constexpr int kShopLevelMission = 4;
    static constexpr int kResearchLevelMission = 9;
    // MissionData.type.
    static constexpr int kMoneyReward = 1;
    static constexpr int kGemReward = 2;
    // Seconds between a claim and the panel showing the next mission.
    static constexpr float kNextMissionDelay = 0.5f;
    // currentId when there is no mission to play.
    static constexpr int kNoMission = -1;

    void Deserialize(FieldReader& fields) override;

    // The table's resource name.
    std::string dataTxt = "data/missions";
    // Scene objects; any may be missing.
    GameObject* icon_money = nullptr;
    GameObject* icon_gems = nullptr;
    // The badge on the mission button: shown while the current mission is complete and unclaimed.
    GameObject* red_note = nullptr;

    JsonSystem _json;
    std::vector<MissionData> mList;
    // Mission indices still to play, current first.
    std::vector<int> mId;
    // Progress of the current mission, 0 to its condition.
    int mProgress = 0;
    // What a claim pays, fixed when the panel was last shown.
    double reward = 0.0;

    // The current mission's index; draws a new order first when none is left. kNoMission when
    // the table is empty or no mission is eligible now.
    int currentId();
    // Loads the table and adopts the saved order and progress, repaired to fit the table.
    void InitList(const std::vector<int>& lt, int p);
    // One counted action for mission `p`; nothing unless it is the current one.
    void SetProgress(int p);
    // The missions of the game in play, or nothing while there are none.
    static MissionController* Current();
    // The current mission is done and can be claimed.
    bool CanClaim();
    // Fixes the reward the claim will pay and shows its icon.
    void ShowContent();
    // Pays the fixed reward of a completed mission and moves on to the next one.
    void GetReward();
    // The reward of the current mission at this moment: `amount` times the market's income
    // rate for money, `amount` gems otherwise.
    double CalculateReward();

private:
    void LoadData();
    // A new random order of the eligible missions.
    void RandomMission();
    bool CheckSpecialCondition(int index) const;
    // The mission shown now, or nothing.
    const MissionData* CurrentMission();
    void ShowBadge(bool shown);
};
