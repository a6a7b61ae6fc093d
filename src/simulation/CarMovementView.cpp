/*
 * Drives one car from its arrival to its removal. A phase says what the car is doing: Update acts
 * on the phases that wait for something, while the driving phases end in a callback that Drive
 * sets on the last waypoint. A route is built in staticPath from pooled points, handed to the
 * mover and returned to the pool on arrival. Queue places and bays are claimed before the car sets
 * off, so that two cars do not head for the same one. ForceToPark and SeatInQueue put a car
 * straight into place when the lot has been replaced.
 */
#include "simulation/CarMovementView.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/MissionController.h"
#include "meta/ParkingFeeContent.h"
#include "meta/RandomEventCtrl.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/WaypointMover.h"
#include "simulation/CarController.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingQueueSlot.h"
#include "simulation/ParkingSlot.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "simulation/RunStatistics.h"
#include "simulation/WayPointPools.h"

namespace {

// `from` moved towards `to` by at most `reach`, never past it.
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float reach) {
    const Vector3 step = to - from;
    const float length = glm::length(step);
    // A target within reach is returned as it is, which also avoids dividing by a zero length.
    // From x = 0 to x = 4 with a reach of 1, the step of 4 is scaled by 1/4 and ends at x = 1.
    if (length <= reach || length == 0.0f) return to;
    return from + step * (reach / length);
}

// The point in front of a bay, level with where the car stands.
Vector3 BayMouth(const ParkingSlot& slot) {
    const Vector3 in = slot.InPoint->position();
    // The car then enters the bay straight along x. An InPoint at x 2, z 5 and a ParkedPoint at x
    // 6, z 5.5 give a mouth at x 2, z 5.5.
    return Vector3(in.x, in.y, slot.ParkedPoint->position().z);
}

} // namespace

void CarMovementView::Deserialize(FieldReader& fields) {
    fields.Read("peoplePrefab", peoplePrefab);
    fields.ReadRef("_carController", _carController);
    fields.ReadRefs("exitPath", exitPath);
}

void CarMovementView::Awake() {
    _moveController = gameObject()->GetComponent<WaypointMover>();
    if (!_moveController) Log::Error("CarMovementView: \"", gameObject()->name, "\" has no WaypointMover");
}

void CarMovementView::Start() {
    CheckPath();
    isPayFee = false;
}

void CarMovementView::OnDestroy() {
    // The mover lets go of the path before its points return to the pool, where another car may
    // take them.
    if (_moveController) _moveController->Clear();
    ClearPath();
}

ParkingVisualModel* CarMovementView::CurrentLot() {
    const MarketView* view = MarketView::Current();
    return view ? view->_parkingVisualModel : nullptr;
}

ParkingLane* CarMovementView::CurrentLane() const {
    const ParkingVisualModel* lot = CurrentLot();
    return lot ? lot->GetLane(laneParkingIndex) : nullptr;
}

ParkingSlot* CarMovementView::CurrentSlot() const {
    const ParkingLane* lane = CurrentLane();
    // Looked up afresh on each call, so the result is for immediate use and must not be stored
    // across frames.
    return lane ? lane->GetSlot(slotParkingIndex) : nullptr;
}

void CarMovementView::CheckPath() {
    ParkingVisualModel* lot = CurrentLot();
    if (!lot) return;
    const int index = lot->FindQueueSlotIndex();
    // The phase stays None here, which makes Update try again on the next frame.
    if (index < 0) return;
    // A free place behind the head means that the head is taken, so the car lines up without
    // looking for a bay, even if one is free.
    if (index > 0) {
        waitingInQueueIndex = index;
        // Claimed before the drive, so that the next arrival is given another place.
        lot->GetQueueSlot(index)->Use(*this);
        LoadPathToQueue();
        Log::Debug("Waiting...In Queue ", index, " total", lot->QueueSlots.size());
    } else if (lot->FindLaneWithFreeSlot() < 0) {
        waitingInQueueIndex = 0;
        lot->GetQueueSlot(0)->Use(*this);
        LoadPathToQueue();
    } else {
        LoadPathToParking();
    }
}

void CarMovementView::Update(float) {
    ParkingVisualModel* lot = CurrentLot();
    if (!lot) return;
    // A car that found every waiting place taken tries again rather than stand at the spawn point for good.
    if (currentPhase == Phase::None) {
        CheckPath();
        return;
    }
    if (currentPhase == Phase::WaitingOnParkingQueue) {
        // Just the car on place 0 looks for a bay; those behind it can merely move up.
        if (waitingInQueueIndex == 0) {
            if (lot->FindLaneWithFreeSlot() >= 0) {
                currentPhase = Phase::TravelingToParking;
                // Freed as the car leaves for the bay, so that a waiting car behind can move up
                // without delay.
                if (ParkingQueueSlot* head = lot->GetQueueSlot(0)) head->Free();
                LoadPathToParking();
            }
        } else {
            // Searches from the nearest place towards the head and takes the first free one: from
            // place 3 it tries 2, then 1, then 0.
            for (int ahead = waitingInQueueIndex - 1; ahead >= 0; --ahead) {
                if (!lot->GetQueueSlot(ahead)->IsUsed) {
                    MoveQueueSlot(ahead);
                    break;
                }
            }
        }
    }
    // The flag makes the car pay once, although it may be within reach of the booth for several
    // frames. With the booth at z = 12, a car at z = 12.15 is close enough.
    if (currentPhase == Phase::Exit && !isPayFee) {
        ParkingFeeContent* booth = ParkingFeeContent::instance;
        if (booth &&
            std::fabs(transform()->position().z - booth->transform()->position().z) < kFeeBoothReach) {
            isPayFee = true;
            booth->PayFee();
        }
    }
}

// The path must not be empty, because the callback goes on its last index: a path of 3 nodes
// reports arrival at waypoint 2. Callers see to this by starting with BeginPath.
template <class Arrived>
void CarMovementView::Drive(Arrived arrived) {
    if (!_moveController) return;
    _moveController->FollowNodes(staticPath);
    // The mover reads no point it has passed: the path goes back to the pool on arrival, so a car
    // standing in its slot or on the queue for minutes holds none of it.
    _moveController->OnWaypoint(static_cast<int>(staticPath.size()) - 1, [this, arrived] {
        // This comes before `arrived`, which may build the next route in the same staticPath, as
        // GoToExit does; in the other order the new route would be wiped.
        ClearPath();
        arrived();
    });
}

void CarMovementView::BeginPath() {
    ClearPath();
    // The car's own node comes first so that the route starts where the car stands.
    staticPath.push_back(transform());
}

void CarMovementView::AddPoint(const Vector3& position) {
    staticPath.push_back(CreatTransfromFrom(position));
}

void CarMovementView::LoadPathToQueue() {
    ParkingVisualModel* lot = CurrentLot();
    ParkingQueueSlot* slot = lot ? lot->GetQueueSlot(waitingInQueueIndex) : nullptr;
    if (!slot || !lot->CarSpawnPoint) return;
    // Leaving None matters: otherwise Update would call CheckPath again on the next frame and
    // claim a second place.
    currentPhase = Phase::TravelingToQueue;
    BeginPath();
    AddPoint(lot->CarSpawnPoint->position());
    AddPoint(slot->Position());
    Drive([this] { WaitingInTheQueue(); });
}

void CarMovementView::WaitingInTheQueue() {
    currentPhase = Phase::WaitingOnParkingQueue;
}

void CarMovementView::MoveQueueSlot(int index) {
    ParkingVisualModel* lot = CurrentLot();
    ParkingQueueSlot* target = lot ? lot->GetQueueSlot(index) : nullptr;
    if (!target) return;
    // The old place is freed while waitingInQueueIndex still names it.
    if (ParkingQueueSlot* held = lot->GetQueueSlot(waitingInQueueIndex)) held->Free();
    target->Use(*this);
    waitingInQueueIndex = index;
    // Update ignores this phase, so the car finishes the move before it looks for a place further
    // ahead.
    currentPhase = Phase::EditPositionInQueue;
    BeginPath();
    AddPoint(target->Position());
    Drive([this] { currentPhase = Phase::WaitingOnParkingQueue; });
}

void CarMovementView::SetParkingSlotIndex() {
    ParkingVisualModel* lot = CurrentLot();
    const int lane = lot ? lot->FindLaneWithFreeSlot() : -1;
    if (lane < 0) return;
    laneParkingIndex = lane;
    slotParkingIndex = lot->GetLane(lane)->GetSlotAvailableIndex();
    // The bay is taken when the car sets off, not when it arrives. If no lane has room, the method
    // has already returned and both indexes keep their old values.
    lot->GetLane(lane)->UseSlotByIndex(slotParkingIndex);
}

void CarMovementView::LoadPathToParking() {
    currentPhase = Phase::TravelingToParking;
    // Has to run before CurrentLane and CurrentSlot below, since they read the indexes chosen
    // here.
    SetParkingSlotIndex();
    ParkingVisualModel* lot = CurrentLot();
    const ParkingLane* lane = CurrentLane();
    const ParkingSlot* slot = CurrentSlot();
    if (!lot || !lane || !slot || lot->EntryPath.size() < 2) {
        Log::Error("CarMovementView: the lot has no way in to a free slot");
        return;
    }
    const Vector3 entry0 = lot->EntryPath[0]->position();
    const Vector3 entry1 = lot->EntryPath[1]->position();
    const Vector3 laneIn = lane->InPoint->position();
    const Vector3 slotIn = slot->InPoint->position();
    const Vector3 parked = slot->ParkedPoint->position();
    BeginPath();
    // CurvePos takes the corner last, after its two neighbours. Four corners of 20 points, the
    // car's own node and the parked point make 82 nodes, so arrival is waypoint 81.
    CurvePos(staticPath, transform()->position(), entry1, entry0);
    CurvePos(staticPath, entry0, laneIn, entry1);
    CurvePos(staticPath, entry1, slotIn, laneIn);
    CurvePos(staticPath, laneIn, parked, BayMouth(*slot));
    // The last curve stops at most one unit past the bay mouth, so the final stretch needs its own
    // point.
    AddPoint(parked);
    Drive([this] { SpawnPeople(); });
}

void CarMovementView::SpawnPeople() {
    currentPhase = Phase::Parked;
    ParkingSlot* slot = CurrentSlot();
    if (slot) slot->_associateWithCar = true;
    if (ParkingVisualModel* lot = CurrentLot()) lot->UsageDisplayRefresh();
    // The callback holds a bare `this`; the link to the object's lifetime keeps it from running
    // after the car is destroyed.
    Engine::Current()
        .scheduler()
        .NewSequence()
        .AppendInterval(kSpawnPeopleDelay)
        .AppendCallback([this] { LetCustomerOut(); })
        .SetLink(gameObject()->LifetimeToken());
}

void CarMovementView::LetCustomerOut() {
    // The lot may have been replaced during the second; the slot of the same indexes is where the car is.
    const ParkingSlot* slot = CurrentSlot();
    // With no slot or walk point the customer appears at the car itself.
    const Vector3 walkPoint = slot && slot->WalkPoint ? slot->WalkPoint->position() : transform()->position();
    GameObject* customer = Engine::Current().prefabs().Instantiate(peoplePrefab, nullptr, walkPoint,
                                                                   Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    PeopleView* view = customer ? customer->GetComponent<PeopleView>() : nullptr;
    if (!view) {
        // Without its customer the car would wait for ever: it leaves at once instead.
        Log::Error("CarMovementView: no customer from \"", peoplePrefab, "\"; the car leaves empty");
        if (customer) Engine::Current().scene().Destroy(customer);
        CheckExit();
        return;
    }
    view->Initialize(this);
    if (MarketSystem::_instance) {
        if (auto* controller = customer->GetComponent<PeopleController>())
            MarketSystem::_instance->_peopleSystemList.push_back(controller);
    }
}

void CarMovementView::CheckExit() {
    currentPhase = Phase::CheckExit;
    const float accident = RandomEventCtrl::CheckDebuffNow(RandomEventCtrl::kCarAccident);
    // With a market, a value below 1, such as 0.5, puts the car on the exit queue. It stays in
    // CheckExit and holds its bay until ExitTheParking is called. A value of 1 or more, or no
    // market, lets it back out at once.
    if (accident < 1.0f && MarketSystem::_instance) {
        MarketSystem::_instance->_carExitQueue.push_back(this);
        return;
    }
    ExitTheParking();
}

void CarMovementView::ExitTheParking() {
    ParkingSlot* slot = CurrentSlot();
    ParkingLane* lane = CurrentLane();
    if (slot) slot->_associateWithCar = false;
    if (ParkingVisualModel* lot = CurrentLot()) lot->UsageDisplayRefresh();
    currentPhase = Phase::ExitParking;
    // With no bay to back out of, the car skips that stage and heads for the exit.
    if (!slot || !lane) {
        GoToExit();
        return;
    }
    BeginPath();
    CurvePos(staticPath, slot->ParkedPoint->position(), lane->InPoint->position(), BayMouth(*slot));
    // The car is mirrored front to back while it reverses; the arrival callback undoes this before
    // the drive to the exit starts.
    LockRotate();
    Drive([this] {
        UnlockRotate();
        GoToExit();
    });
    // The bay is free for another car from the moment this one starts to back out. The car's
    // indexes stay set, because GoToExit still needs them to find the lane and slot points.
    lane->FreeSlot(*slot);
}

void CarMovementView::GoToExit() {
    // From this phase on, Update watches for the fee booth.
    currentPhase = Phase::Exit;
    const ParkingVisualModel* lot = CurrentLot();
    const ParkingLane* lane = CurrentLane();
    const ParkingSlot* slot = CurrentSlot();
    if (!lot || lot->ExitPath.size() < 2) {
        Log::Error("CarMovementView: the lot has no way out; the car leaves where it is");
        DestroyCar();
        return;
    }
    const Vector3 exit0 = lot->ExitPath[0]->position();
    const Vector3 exit1 = lot->ExitPath[1]->position();
    // With the last exit point at x = 12, the car drives on to x = 112.
    const Vector3 away = exit1 + Vector3(kLeaveDistance, 0.0f, 0.0f);
    BeginPath();
    if (lane && slot) {
        const Vector3 laneOut = lane->OutPoint->position();
        // The corners overlap by design: each one names the points before and after it, so
        // laneOut, exit0 and exit1 are rounded in turn.
        CurvePos(staticPath, slot->InPoint->position(), exit0, laneOut);
        CurvePos(staticPath, laneOut, exit1, exit0);
    } else {
        // Without a lane there is no corner to round on the way, so the car goes straight to the
        // first exit point.
        AddPoint(exit0);
    }
    CurvePos(staticPath, exit0, away, exit1);
    AddPoint(away);
    Drive([this] { DestroyCar(); });
    // Counted when the car sets off, so one removed above for want of a way out does not count.
    if (MissionController* missions = MissionController::Current()) missions->SetProgress(kLeavingCarMission);
}

void CarMovementView::DestroyCar() {
    if (MarketSystem* market = MarketSystem::_instance) {
        auto& cars = market->_carSystemList;
        // The market drops its pointer before the car is destroyed, so the list does not keep a
        // dead car.
        cars.erase(std::remove(cars.begin(), cars.end(), _carController), cars.end());
    }
    // The controller's object is the root of the car; the driving part's own object is used just
    // when there is no controller.
    GameObject* root = _carController ? _carController->gameObject() : gameObject();
    Engine::Current().scene().Destroy(root);
    Engine::Current().Shared<RunStatistics>().cars_left += 1;
}

void CarMovementView::ForceToPark() {
    ParkingVisualModel* lot = CurrentLot();
    ParkingLane* lane = CurrentLane();
    ParkingSlot* slot = CurrentSlot();
    if (!lot || !lane || !slot) {
        Log::Error("CarMovementView: the new lot lacks lane ", laneParkingIndex, " slot ", slotParkingIndex);
        return;
    }
    // A car snapped in before it arrived has not let its customer out yet; its drive-in path is dropped, so
    // the arrival happens here instead.
    const bool arrives = currentPhase == Phase::TravelingToParking;
    // Stopping the mover also drops its arrival callback, which would otherwise act on the old
    // drive.
    if (_moveController) _moveController->Clear();
    ClearPath();
    const Vector3 parked = slot->ParkedPoint->position();
    transform()->SetPosition(parked);
    // The car faces from the aisle into the bay: parked at x = 6 with the InPoint at x = 2 gives
    // 90 degrees, the mirrored layout gives -90.
    const float yaw = parked.x > slot->InPoint->position().x ? kParkedYaw : -kParkedYaw;
    transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    // The car may have been caught while backing out, when it is still mirrored.
    UnlockRotate();
    lane->UseSlotByIndex(slotParkingIndex);
    if (arrives) {
        SpawnPeople();
        return;
    }
    // This car has driven in before, so SpawnPeople is not called again; that would give it a
    // second customer.
    currentPhase = Phase::Parked;
    slot->_associateWithCar = true;
    lot->UsageDisplayRefresh();
}

void CarMovementView::FreeParkingSlot() {
    ParkingLane* lane = CurrentLane();
    ParkingSlot* slot = CurrentSlot();
    if (lane && slot) lane->FreeSlot(*slot);
}

void CarMovementView::ClearCheckExit() {
    if (currentPhase == Phase::CheckExit) FreeParkingSlot();
}

void CarMovementView::SeatInQueue() {
    ParkingVisualModel* lot = CurrentLot();
    if (!lot) return;
    // Every waiting car keeps its place, so the queue keeps its order; a place the new lot lacks, or one
    // already taken, gives way to the first free one.
    ParkingQueueSlot* slot = lot->GetQueueSlot(waitingInQueueIndex);
    // With the queue full the index is negative and no place is found, which leads to the fresh
    // start below.
    if (!slot || slot->IsUsed) slot = lot->GetQueueSlot(lot->FindQueueSlotIndex());
    if (_moveController) _moveController->Clear();
    ClearPath();
    if (!slot) {
        // No room at all: the car starts over as a new arrival.
        currentPhase = Phase::None;
        return;
    }
    waitingInQueueIndex = slot->Index;
    slot->Use(*this);
    transform()->SetPosition(slot->Position());
    transform()->SetRotation(slot->transform()->rotation());
    // The car already stands on its place, so no drive is needed and Update can move it on at the
    // next frame.
    currentPhase = Phase::WaitingOnParkingQueue;
}

void CarMovementView::LockRotate() {
    transform()->localScale = Vector3(1.0f, 1.0f, -1.0f);
}

void CarMovementView::UnlockRotate() {
    transform()->localScale = Vector3(1.0f);
}

void CarMovementView::CurvePos(std::vector<Transform*>& path, const Vector3& BNode, const Vector3& ANode,
                               const Vector3& pos) {
    // The curve starts and ends on the two legs, or at a neighbour that is nearer than the reach,
    // so a short leg is not overrun.
    const Vector3 start = MoveTowards(pos, BNode, kCurveReach);
    const Vector3 end = MoveTowards(pos, ANode, kCurveReach);
    for (int i = 0; i < kCurvePoints; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kCurvePoints - 1);
        const float u = 1.0f - t;
        // Take a corner at x 10, z 0 reached from x 0 and left towards z 10. The curve starts at x
        // 9, z 0 and ends at x 10, z 1; at t = 0.5 it passes x 9.75, z 0.25, cutting the corner.
        path.push_back(CreatTransfromFrom(u * u * start + 2.0f * t * u * pos + t * t * end));
    }
}

Transform* CarMovementView::CreatTransfromFrom(const Vector3& pos) {
    // The point is on loan: it must end up in staticPath, from where ClearPath returns it.
    Transform* point = Engine::Current().Shared<WayPointPools>().GetPoint();
    point->SetPosition(pos);
    return point;
}

void CarMovementView::ClearPath() {
    WayPointPools& pool = Engine::Current().Shared<WayPointPools>();
    for (Transform* point : staticPath) {
        // The car's own node is in the path too, but in the pool it could be handed out as a
        // waypoint and moved.
        if (point != transform()) pool.ResetPoint(point);
    }
    // Emptying the list makes a repeated call harmless, such as one from OnDestroy after an
    // arrival; otherwise points would be returned twice.
    staticPath.clear();
}
