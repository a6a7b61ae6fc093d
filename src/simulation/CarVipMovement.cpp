/*
 * Drives the car along waypoints borrowed from a shared pool. Start sends it to the VIP spot,
 * where the end of the path marks it as parked and lights the glow; DriveAway takes it out, and
 * the end of that path releases it. Both routes go through Follow, which fills staticPath, while
 * ClearPath hands the points back. Awake has to find the mover before either drive.
 */
#include "simulation/CarVipMovement.h"

#include "core/GamePlaySytem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/WaypointMover.h"
#include "simulation/CarMovementView.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/RunStatistics.h"
#include "simulation/WayPointPools.h"

void CarVipMovement::Deserialize(FieldReader& fields) {
    fields.ReadRef("_carController", _carController);
}

void CarVipMovement::Awake() {
    _moveController = gameObject()->GetComponent<WaypointMover>();
    if (!_moveController) Log::Error("CarVipMovement: the VIP car has no WaypointMover");
}

void CarVipMovement::Start() {
    DriveToVipPoint();
}

void CarVipMovement::OnDestroy() {
    // The mover lets go of the path before its points return to the pool, where another path may
    // take them.
    if (_moveController) _moveController->Clear();
    ClearPath();
}

void CarVipMovement::DriveToVipPoint() {
    const ParkingVisualModel* lot = CarMovementView::CurrentLot();
    if (!lot || !lot->CarSpawnPoint || !lot->VipPoint || lot->EntryPath.size() < 2) {
        Log::Error("CarVipMovement: the lot has no way to the VIP spot");
        return;
    }
    if (_carController) {
        _carController->HideGlow();
        _carController->_Status = CarVipController::eStatus::GOING_TO_PARKING;
    }
    const Vector3 vip = lot->VipPoint->position();
    // With the spot at x 10, z 5 the car heads for x 6.2, z 2.8 and then rolls the last 0.2 m to x
    // 6.4.
    Follow({lot->CarSpawnPoint->position() + kBesideQueue, lot->EntryPath[0]->position() + kBesideQueue,
            lot->EntryPath[1]->position(), vip + kBayApproach, vip + kBayStand});
    _moveController->OnPathEnd([this] {
        if (!_carController) return;
        // Set before the glow shows, since OnClickEvent ignores taps in any other status.
        _carController->_Status = CarVipController::eStatus::PARKING;
        _carController->ShowGlow();
        Engine::Current().Shared<RunStatistics>().vip_cars_arrived += 1;
    });
}

void CarVipMovement::DriveAway() {
    const ParkingVisualModel* lot = CarMovementView::CurrentLot();
    auto release = [this] {
        if (GamePlaySytem::instance && GamePlaySytem::instance->carVipSystem) {
            GamePlaySytem::instance->carVipSystem->ReleaseVipCar();
        } else {
            Engine::Current().scene().Destroy(gameObject());
        }
    };
    // With no way out the car is released where it stands; otherwise it would keep its place and
    // CarVipSystem would count no time towards the next one.
    if (!lot || !lot->VipPoint || lot->ExitPath.size() < 2) {
        release();
        return;
    }
    const Vector3 vip = lot->VipPoint->position();
    const Vector3 exit0 = lot->ExitPath[0]->position();
    const Vector3 exit1 = lot->ExitPath[1]->position();
    // The third point joins the pull-out x with the exit road's z: from a spot at x 10, z 5 and an
    // exit at z 20 the car goes to x 12, z 5 and then x 12, z 20.
    Follow({vip, vip + kPullOut, Vector3(vip.x + kPullOut.x, vip.y, exit0.z), exit0, exit1, exit1 + kLeave});
    _moveController->OnPathEnd(release);
}

void CarVipMovement::Follow(const std::vector<Vector3>& positions) {
    if (!_moveController) return;
    ClearPath();
    // The car's own transform opens the path, so it starts wherever the car stands. It does not
    // come from the pool, which is why ClearPath leaves it out.
    staticPath.push_back(transform());
    WayPointPools& pool = Engine::Current().Shared<WayPointPools>();
    for (const Vector3& position : positions) {
        Transform* point = pool.GetPoint();
        point->SetPosition(position);
        staticPath.push_back(point);
    }
    _moveController->FollowNodes(staticPath);
    // Passed points are not read again: the car waiting at its spot holds none of them.
    _moveController->OnPathEnd([this] { ClearPath(); });
}

void CarVipMovement::ClearPath() {
    WayPointPools& pool = Engine::Current().Shared<WayPointPools>();
    for (Transform* point : staticPath) {
        if (point != transform()) pool.ResetPoint(point);
    }
    staticPath.clear();
}
