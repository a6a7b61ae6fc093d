/*
 * Drives one customer through its visit as a chain of steps that start each other through
 * callbacks. A step asks the seeker for a path or builds one from the lot's points, sets the
 * controller's status and gives FollowPath the step to run on arrival. Arrivals at a line go
 * through WaitInShopQueue or WaitInCheckOutQueue, which send the customer forward until its offset
 * is zero and then ask for service if it is first. From there the visit waits for a call such as
 * GoToNextInQueue or GoToExit. Awake must run before either Initialize, which already uses the
 * controller and the mover.
 */
#include "simulation/PeopleView.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "persistence/SaveModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Seeker.h"
#include "platform/Transform.h"
#include "platform/WaypointMover.h"
#include "simulation/BusController.h"
#include "simulation/CarMovementView.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/EmployeeController.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingLaneWalkway.h"
#include "simulation/ParkingSlot.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/PeopleController.h"
#include "simulation/WayPointPools.h"
#include "world/MarketVisualModel.h"

namespace {

// A customer served at its last shop while no checkout has room asks again this often.
constexpr float kCheckoutRetryDelay = 1.0f;
constexpr const char* kUsherZone = "USHER";

using Status = PeopleController::eStatus;

} // namespace

void PeopleView::Awake() {
    // References that are already set are kept. The mover and the seeker are added when the object
    // has none, because later steps use both without a null check.
    if (!peopleController) peopleController = gameObject()->GetComponent<PeopleController>();
    if (!_moveController) _moveController = gameObject()->GetComponent<WaypointMover>();
    if (!_moveController) _moveController = gameObject()->AddComponent<WaypointMover>();
    if (!_seeker) _seeker = gameObject()->GetComponent<Seeker>();
    if (!_seeker) _seeker = gameObject()->AddComponent<Seeker>();
}

void PeopleView::Start() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    const float research = game ? game->_multiSpeedClient : 0.0f;
    const SaveModel* save = GamePlaySytem::LiveSave();
    const int evolution = save ? save->evolution : 0;
    // The two bonuses multiply each other: research 0.2 at evolution 3 gives 1.2 * 1.3 = 1.56
    // times the mover's speed. The result is written back into the mover, so running this twice
    // would apply the bonus twice.
    _moveController->speed *= (1.0f + research) * (1.0f + kSpeedPerEvolution * static_cast<float>(evolution));
    tiped = false;
}

void PeopleView::Update(float) {
    if (tiped || !peopleController || peopleController->status != Status::WAY_TO_PARKING) return;
    MarketView* view = MarketView::Current();
    const Transform* usher = view ? view->GetTransformForZone(kUsherZone) : nullptr;
    // Only z is compared, so the customer may pass the usher at any sideways distance.
    if (!usher || std::fabs(transform()->position().z - usher->position().z) >= kUsherReach) return;
    // Set before the tip is paid and cleared only in Start, so the many updates spent within reach
    // give one tip.
    tiped = true;
    MarketSystem::_instance->AddTip();
}

void PeopleView::OnDestroy() {
    ReleasePath();
}

void PeopleView::Initialize(CarMovementView* car) {
    _car = car;
    // At most one of _car and _bus may be set. PathFromVehicle looks at the car first and
    // VehiclePoint at the bus first, so with both set they would disagree about where the customer
    // came from.
    _bus = nullptr;
    fromBus = false;
    shopStep = 0;
    LoadPathToMarket();
}

void PeopleView::Initialize(BusController* bus) {
    _bus = bus;
    _car = nullptr;
    fromBus = true;
    shopStep = 0;
    LoadPathToMarket();
}

void PeopleView::LoadPathToMarket() {
    std::vector<Vector3> positions = PathFromVehicle();
    // The door comes last, which also gives a customer without a vehicle a path of one point.
    positions.push_back(MarketDoor());
    peopleController->status = Status::WAY_TO_MARKET;
    FollowPath(positions, [this] { SearchPathToQueueShop(); });
}

void PeopleView::SearchPathToQueueShop() {
    GeneratorModel* shop = CurrentShop();
    // Every built shop has been visited (or the market has none): on to pay.
    if (!shop) {
        SearchPathToQueueCheckout();
        return;
    }
    if (shop->GetQueueIndexAvailable() < 0) {
        peopleController->AngryFX();
        SearchPathToExit();
        return;
    }
    const Vector3 target = shop->GetCustomerPos();
    // The place is taken before the path is asked for, so nobody else can get it during the walk.
    // The checkout does it the other way round and joins only once the path has arrived.
    queueIndex = shop->GetQueueIndexAvailable();
    shop->AddPeopleToQueue(peopleController, queueIndex);
    RequestPath(target, [this](const std::vector<Vector3>& corners) {
        // The status changes only when the path is there. Until then a customer bound for its
        // first shop still counts as WAY_TO_MARKET, which is why ForceToReturnCar gives up a queue
        // place in that status.
        peopleController->status = Status::WAY_TO_SHOP_QUEUE;
        FollowPath(corners, [this] { WaitInShopQueue(); });
    });
}

void PeopleView::SearchPathToQueueCheckout() {
    MarketView* view = MarketView::Current();
    CheckoutSystem* checkouts = view ? view->checkOutSystem : nullptr;
    // An index of -1 makes CurrentCheckout return null, so a market without checkouts ends up in
    // the same retry as one whose lines are full.
    checkoutIndex = checkouts && !checkouts->checkOutList.empty() ? checkouts->GetCheckoutIndex() : -1;
    CheckoutModel* checkout = CurrentCheckout();
    if (!checkout || checkout->GetQueueIndex() < 0) {
        // Standing here for good would keep its car in the lot for good; it asks again until a line has room.
        Engine::Current().scheduler().DelayedCall(
            kCheckoutRetryDelay, [this] { SearchPathToQueueCheckout(); }, gameObject()->LifetimeToken());
        return;
    }
    const Vector3 target = checkout->GetCustomerPos();
    Log::Debug("POS ", target.x, ", ", target.y, ", ", target.z);
    RequestPath(target, [this](const std::vector<Vector3>& corners) {
        CheckoutModel* chosen = CurrentCheckout();
        // No place was reserved when the path was requested, so the line may have filled up since.
        // The whole search then starts again and may choose another checkout.
        if (!chosen || chosen->GetQueueIndex() < 0) {
            SearchPathToQueueCheckout();
            return;
        }
        chosen->AddPeopleToQueue(peopleController);
        // Others may have joined while the path was on its way: the walk ends at the place this customer got.
        std::vector<Vector3> path = corners;
        // Only the last corner is replaced; the way there stays as the path finder gave it. The
        // position is read after joining, so it takes this customer's own place into account.
        path.back() = chosen->GetCustomerPos() + chosen->offsetQueuePos;
        peopleController->status = Status::WAY_TO_CHECKOUT_QUEUE;
        FollowPath(path, [this] { WaitInCheckOutQueue(); });
    });
}

void PeopleView::WaitInShopQueue() {
    GeneratorModel* shop = CurrentShop();
    if (!shop) return;
    // Runs at the end of each walk in the line. A positive offset means free places ahead, so the
    // customer walks on and comes back here, until the offset is no longer positive.
    _offInQueue = shop->OffsetPositionForCustomer(peopleController, queueIndex);
    if (_offInQueue > 0) {
        EditPosInQueue();
        return;
    }
    peopleController->status = Status::WAITING_IN_QUEUE_SHOP;
    // Only the first in line calls the employee. The others stay in the waiting status until
    // GoToNextInQueue moves them up and brings them through this check again.
    if (shop->GetFirstCustomer(queueIndex) != peopleController) return;
    if (EmployeeController* employee = shop->GetEmployeeByQueueIndex(queueIndex)) {
        employee->SupportCustomer(peopleController);
    }
}

void PeopleView::EditPosInQueue() {
    const GeneratorModel* shop = CurrentShop();
    // Depends on WaitInShopQueue having found the shop and set _offInQueue. The shop's spacing
    // points towards the back of the line, so moving up subtracts it: with an offset of 2 and a
    // spacing of (0, 0, 1) the customer moves by (0, 0, -2).
    const Vector3 target = transform()->position() - shop->offetQueuePos * static_cast<float>(_offInQueue);
    peopleController->status = Status::EDITTING_POS_IN_QUEUE;
    FollowPath({target}, [this] { WaitInShopQueue(); });
}

void PeopleView::GoToNextInQueue() {
    const GeneratorModel* shop = CurrentShop();
    if (!shop) return;
    const Vector3 target = transform()->position() - shop->offetQueuePos;
    peopleController->status = Status::EDITTING_POS_IN_QUEUE;
    // Moves a single place, then WaitInShopQueue checks the offset again and corrects it if more
    // places have come free.
    FollowPath({target}, [this] { WaitInShopQueue(); });
}

void PeopleView::StandInShopQueue() {
    // The mover has to drop its nodes before ReleasePath returns them to the pool, or it would
    // still hold points that another customer's path can take. Stopping also keeps the old walk
    // from going on after the customer is put in its place.
    _moveController->Stop();
    _moveController->Clear();
    ReleasePath();
    if (const GeneratorModel* shop = CurrentShop()) shop->SetPeoplePos(peopleController, queueIndex);
    WaitInShopQueue();
}

void PeopleView::WaitInCheckOutQueue() {
    CheckoutModel* checkout = CurrentCheckout();
    if (!checkout) return;
    _offInQueue = checkout->OffsetPositionForCustomer(peopleController, checkoutIndex);
    if (_offInQueue > 0) {
        EditPosInCheckoutQueue();
        return;
    }
    peopleController->status = Status::WAITING_IN_CHECKOUT_QUEUE;
    // The checkout serves the customer itself, with no employee looked up in between. As at the
    // shop, only the first in line starts it.
    if (checkout->GetFirstCustomer() == peopleController) checkout->SupportCustomer(peopleController);
}

void PeopleView::EditPosInCheckoutQueue() {
    const CheckoutModel* checkout = CurrentCheckout();
    // Added here, where the shop line subtracts: the checkout's spacing points towards the front.
    // Swapping the sign would send customers backwards.
    const Vector3 target =
        transform()->position() + checkout->offsetQueuePos * static_cast<float>(_offInQueue);
    peopleController->status = Status::EDITTING_POS_IN_CHECKOUT_QUEUE;
    FollowPath({target}, [this] { WaitInCheckOutQueue(); });
}

void PeopleView::GoToNextInQueueCheckout() {
    const CheckoutModel* checkout = CurrentCheckout();
    if (!checkout) return;
    const Vector3 target = transform()->position() + checkout->offsetQueuePos;
    peopleController->status = Status::EDITTING_POS_IN_CHECKOUT_QUEUE;
    FollowPath({target}, [this] { WaitInCheckOutQueue(); });
}

void PeopleView::StandInCheckoutQueue() {
    _moveController->Stop();
    _moveController->Clear();
    ReleasePath();
    if (const CheckoutModel* checkout = CurrentCheckout()) checkout->SetPeoplePos(peopleController);
    WaitInCheckOutQueue();
}

void PeopleView::GoToExit() {
    SearchPathToExit();
}

void PeopleView::SearchPathToExit() {
    RequestPath(MarketDoor(), [this](const std::vector<Vector3>& corners) {
        std::vector<Vector3> path = corners;
        std::vector<Vector3> lot = PathFromVehicle();
        // PathFromVehicle runs from vehicle to market, so the way home is the same list backwards:
        // slot, A, B becomes B, A, slot, placed after the corners that lead to the door.
        std::reverse(lot.begin(), lot.end());
        path.insert(path.end(), lot.begin(), lot.end());
        // For a car the reversed list already ends at the slot's walk point. The bus list holds
        // only the entry path, so the drop point has to be added.
        if (_bus) path.push_back(_bus->GetDropPos());
        peopleController->status = Status::WAY_TO_PARKING;
        FollowPath(path, [this] { GoInCar(); });
    });
}

void PeopleView::GoInCar() {
    if (_bus) {
        _bus->GetOnTheBus();
    } else if (_car) {
        _car->CheckExit();
    }
    if (MarketSystem* market = MarketSystem::_instance) {
        auto& people = market->_peopleSystemList;
        // The controller leaves the market's list before its object is destroyed, otherwise the
        // list would keep a pointer to a dead customer. If it is not in the list, nothing is
        // erased.
        people.erase(std::remove(people.begin(), people.end(), peopleController), people.end());
    }
    Engine::Current().scene().Destroy(gameObject());
}

void PeopleView::ForceToReturnCar() {
    // A path still on its way belongs to the walk that is being replaced.
    _seeker->CancelPath();
    _moveController->Stop();
    // At the door it may already hold a place in a shop's line; it comes back for a new one.
    if (peopleController->status == Status::WAY_TO_MARKET) {
        if (GeneratorModel* shop = CurrentShop()) shop->RemovePeopleFromQueue(peopleController, queueIndex);
    }
    Vector3 point;
    // Without a known vehicle point the customer stays where it is.
    if (VehiclePoint(point)) transform()->SetPosition(point);
    // A customer already on its way out counts as having arrived and leaves at once. One still on
    // its way in starts its walk to the door again, now from the moved position.
    if (peopleController->status == Status::WAY_TO_PARKING) {
        GoInCar();
    } else if (peopleController->status == Status::WAY_TO_MARKET) {
        LoadPathToMarket();
    }
}

GeneratorModel* PeopleView::CurrentShop() const {
    const MarketView* view = MarketView::Current();
    // Running past the number of built shops is the normal end of shopping: with 3 built, step 3
    // gives null and SearchPathToQueueShop goes on to the checkout.
    if (!view || shopStep < 0 || shopStep >= view->GetShopBuildCount()) return nullptr;
    if (shopStep >= static_cast<int>(view->generatorControllers.size())) return nullptr;
    return view->generatorControllers[static_cast<size_t>(shopStep)].second;
}

CheckoutModel* PeopleView::CurrentCheckout() const {
    const MarketView* view = MarketView::Current();
    if (!view || !view->checkOutSystem || checkoutIndex < 0) return nullptr;
    const auto& list = view->checkOutSystem->checkOutList;
    return checkoutIndex < static_cast<int>(list.size()) ? list[static_cast<size_t>(checkoutIndex)] : nullptr;
}

void PeopleView::FollowPath(const std::vector<Vector3>& positions, std::function<void()> onEnd) {
    ReleasePath();
    WayPointPools& pool = WayPointPools::Instance();
    // The customer's own transform is the first node, so the walk starts where it stands. It does
    // not belong to the pool, which is why ReleasePath starts at index 1.
    staticPath.push_back(transform());
    for (const Vector3& position : positions) {
        Transform* point = pool.GetPoint();
        point->SetPosition(position);
        point->SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        staticPath.push_back(point);
    }
    _moveController->FollowNodes(staticPath);
    // Passed points are not read again: a customer standing in a line holds none of them.
    _moveController->OnPathEnd([this, onEnd = std::move(onEnd)] {
        // Must come before onEnd, which often calls FollowPath and fills staticPath anew.
        // Releasing afterwards would give back the points of the new walk.
        ReleasePath();
        onEnd();
    });
}

void PeopleView::ReleasePath() {
    if (staticPath.empty()) return;
    // OnDestroy can get here when the engine is already gone. The pool is then left alone and the
    // pointers are just dropped.
    if (Engine::Exists()) {
        WayPointPools& pool = WayPointPools::Instance();
        for (size_t i = 1; i < staticPath.size(); ++i)
            pool.ResetPoint(staticPath[i]);
    }
    staticPath.clear();
}

void PeopleView::RequestPath(const Vector3& target, std::function<void(const std::vector<Vector3>&)> onPath) {
    // The path starts where the customer stands at the time of the request, and only the corners
    // are passed on.
    _seeker->StartPath(transform()->position(), target,
                       [onPath = std::move(onPath)](const NavigationPath& path) { onPath(path.corners); });
}

std::vector<Vector3> PeopleView::PathFromVehicle() const {
    std::vector<Vector3> positions;
    if (_car) {
        if (const ParkingSlot* slot = _car->CurrentSlot(); slot && slot->WalkPoint) {
            positions.push_back(slot->WalkPoint->position());
        }
        const ParkingLane* lane = _car->CurrentLane();
        if (lane && lane->_walkway) {
            const auto& walkway = lane->_walkway->GetWalkway();
            // The walkway is stored from the market side to the parking side, so it is read
            // backwards here; empty entries are skipped. The bus entry path below is already in
            // walking order.
            for (auto point = walkway.rbegin(); point != walkway.rend(); ++point) {
                if (*point) positions.push_back((*point)->position());
            }
        }
    } else if (_bus) {
        const MarketView* view = MarketView::Current();
        const ParkingVisualModel* lot = view ? view->_parkingVisualModel : nullptr;
        if (lot && lot->OnFootEntryPathContainer) {
            for (const Transform* point : lot->OnFootEntryPathContainer->children()) {
                positions.push_back(point->position());
            }
        }
    }
    return positions;
}

bool PeopleView::VehiclePoint(Vector3& point) const {
    if (_bus) {
        point = _bus->GetDropPos();
        return true;
    }
    const ParkingSlot* slot = _car ? _car->CurrentSlot() : nullptr;
    // On false the caller's point is left unchanged and must not be used.
    if (!slot || !slot->WalkPoint) return false;
    point = slot->WalkPoint->position();
    return true;
}

Vector3 PeopleView::MarketDoor() const {
    const MarketView* view = MarketView::Current();
    const MarketVisualModel* market = view ? view->_currentViewModel : nullptr;
    // Without a market building the door is wherever the customer stands.
    return market && market->exit ? market->exit->position() : transform()->position();
}
