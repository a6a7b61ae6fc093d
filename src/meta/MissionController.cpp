#include "meta/MissionController.h"

#include <algorithm>
#include <limits>

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/MissionList.h"
#include "meta/TableText.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/Scheduler.h"
#include "simulation/RunStatistics.h"

namespace {

constexpr int kMostGems = std::numeric_limits<int>::max();

} // namespace

void MissionController::Deserialize(FieldReader& fields) {
    fields.Read("dataTxt", dataTxt);
    fields.ReadRef("icon_money", icon_money);
    fields.ReadRef("icon_gems", icon_gems);
    fields.ReadRef("red_note", red_note);
}

void MissionController::LoadData() {
    mList.clear();
    const auto table = TableText::Load(dataTxt);
    if (!table) return;
    auto list = _json.DeserializeObject<MissionList>(*table);
    if (!list) {
        Log::Error("Missions: the table \"", dataTxt, "\" cannot be read; no missions this run");
        return;
    }
    mList = std::move(list->data);
    for (size_t i = 0; i < mList.size(); ++i) {
        // A mission that needs no action would be complete before it starts, and its progress
        // bar would divide by zero.
        if (mList[i].condition < 1) {
            Log::Warning("Missions: mission ", i, " has condition ", mList[i].condition, "; 1 is used");
            mList[i].condition = 1;
        }
    }
}

void MissionController::InitList(const std::vector<int>& lt, int p) {
    mProgress = p;
    LoadData();
    const int count = static_cast<int>(mList.size());
    // Without the table nothing can be checked against it; the saved order and progress are
    // carried as they are, so that the next save does not forget which missions are done.
    if (count == 0) {
        mId = lt;
        Log::Warning("Missions: no mission table; the saved order of ", lt.size(),
                     " missions is kept as it is");
        return;
    }
    mId.clear();
    for (int index : lt) {
        if (index >= 0 && index < count) {
            mId.push_back(index);
        } else {
            Log::Warning("Missions: the saved order names mission ", index, ", which the table (", count,
                         " missions) does not have; dropped");
        }
    }
    // The saved progress belongs to the saved current mission; it cannot count for another.
    if (lt.empty() || mId.empty() || mId.front() != lt.front()) mProgress = 0;
    if (mId.empty()) RandomMission();
    if (const MissionData* mission = CurrentMission()) {
        mProgress = std::clamp(mProgress, 0, mission->condition);
        ShowBadge(mProgress >= mission->condition);
    } else {
        mProgress = 0;
    }
}

void MissionController::RandomMission() {
    mId.clear();
    const int count = static_cast<int>(mList.size());
    if (count == 0) return;
    std::vector<int> pool(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        pool[static_cast<size_t>(i)] = i;
    RandomStream& random = Engine::Current().random();
    for (int draw = 0; draw < count; ++draw) {
        const int position = random.Range(0, static_cast<int>(pool.size()));
        const int index = pool[static_cast<size_t>(position)];
        if (CheckSpecialCondition(index)) mId.push_back(index);
        pool.erase(pool.begin() + position);
    }
}

// A level-up or research mission is only drawn while some built shop has more levels left
// than the mission asks for, or it could never be completed.
bool MissionController::CheckSpecialCondition(int index) const {
    if (index != kShopLevelMission && index != kResearchLevelMission) return true;
    const int needed = mList[static_cast<size_t>(index)].condition;
    const MarketView* view = MarketView::Current();
    if (!view) return false;
    for (const auto& [zone, shop] : view->generatorControllers) {
        if (!shop || shop->level() < 1) continue;
        const int left = index == kShopLevelMission ? shop->MaxLevel - shop->level()
                                                    : shop->MaxResearchLevel() - shop->researchLevel;
        if (left > needed) return true;
    }
    return false;
}

int MissionController::currentId() {
    if (mList.empty()) return kNoMission;
    if (mId.empty()) RandomMission();
    return mId.empty() ? kNoMission : mId.front();
}

const MissionData* MissionController::CurrentMission() {
    const int id = currentId();
    return id == kNoMission ? nullptr : &mList[static_cast<size_t>(id)];
}

MissionController* MissionController::Current() {
    return GamePlaySytem::instance ? GamePlaySytem::instance->_missionCtrl : nullptr;
}

void MissionController::SetProgress(int p) {
    if (p != currentId()) return;
    const int condition = mList[static_cast<size_t>(p)].condition;
    if (mProgress < condition && mProgress + 1 >= condition)
        Engine::Current().Shared<RunStatistics>().missions_completed += 1;
    mProgress = std::min(mProgress + 1, condition);
    ShowBadge(mProgress >= condition);
}

bool MissionController::CanClaim() {
    const MissionData* mission = CurrentMission();
    return mission && mProgress >= mission->condition;
}

double MissionController::CalculateReward() {
    const MissionData* mission = CurrentMission();
    if (!mission) return 0.0;
    if (mission->type != kMoneyReward) return mission->amount;
    const MarketView* view = MarketView::Current();
    return view ? mission->amount * view->CalculateProfits() : 0.0;
}

void MissionController::ShowContent() {
    const MissionData* mission = CurrentMission();
    reward = CalculateReward();
    if (icon_money) icon_money->SetActive(mission && mission->type == kMoneyReward);
    if (icon_gems) icon_gems->SetActive(mission && mission->type == kGemReward);
}

void MissionController::GetReward() {
    // Only a completed mission pays, and it moves on before anything else can run, so a
    // second tap or a save during the pause cannot pay it twice.
    if (!CanClaim()) return;
    MarketSystem* market = MarketSystem::_instance;
    if (!market || !market->_view) {
        Log::Error("Missions: no market to pay the reward to; the mission stays claimable");
        return;
    }
    if (CurrentMission()->type == kMoneyReward) {
        market->_view->ModifyMoney(reward);
    } else {
        // Whole gems; a reward outside what gems can count is held to it.
        market->AddGems(static_cast<int>(std::clamp(reward, 0.0, static_cast<double>(kMostGems))));
    }
    Engine::Current().Shared<RunStatistics>().missions_claimed += 1;
    mId.erase(mId.begin());
    mProgress = 0;
    ShowBadge(false);
    Engine::Current().scheduler().DelayedCall(
        kNextMissionDelay, [this] { ShowContent(); }, gameObject()->LifetimeToken());
}

void MissionController::ShowBadge(bool shown) {
    if (red_note) red_note->SetActive(shown);
}
