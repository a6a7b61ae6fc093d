#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class BusController;
class CarMovementView;
class CheckoutModel;
class GeneratorModel;
class PeopleController;
class Seeker;
class Transform;
class WaypointMover;

// How a customer moves through its visit: from its car or the bus to the market door, through the queue of
// every built shop in the market's order, into a checkout line and back to its vehicle. Every walk is a path
// of pooled points; the next step of the visit starts when the walk ends.
//
// A walk whose target the path finder cannot reach still gets an answer, a straight line that may leave the
// floor; the customer walks it like any other path, so no step of its visit ever waits for a path that will
// not come.
class PeopleView : public Component {
public:
    // The usher tips a customer whose z comes this close to the usher's.
    static constexpr float kUsherReach = 0.2f;
    // Each expansion of the market makes customers walk this much faster.
    static constexpr float kSpeedPerEvolution = 0.1f;

    void Awake() override;
    // Walking speed with the client-speed research and the market's size.
    void Start() override;
    // The usher's tip on the way out.
    void Update(float deltaTime) override;
    // A customer gone with its points still in a path gives them back.
    void OnDestroy() override;

    // Came with `car`, parked in the lot; also for a customer without a vehicle (null), who walks from where
    // it stands and vanishes where its visit ends.
    void Initialize(CarMovementView* car);
    // Dropped by `bus`.
    void Initialize(BusController* bus);
    void LoadPathToMarket();
    // Joins a queue of shop `shopStep`, or goes home angry when every queue there is full.
    void SearchPathToQueueShop();
    void SearchPathToQueueCheckout();

    void WaitInShopQueue();
    void EditPosInQueue();
    // The one ahead was served: one place forward.
    void GoToNextInQueue();
    // Exactly at its place, after the shop was moved.
    void StandInShopQueue();

    void WaitInCheckOutQueue();
    void EditPosInCheckoutQueue();
    void GoToNextInQueueCheckout();
    void StandInCheckoutQueue();

    // Paid: back to the vehicle.
    void GoToExit();
    void SearchPathToExit();
    void GoInCar();
    // The lot was replaced: back at its slot in the new lot at once.
    void ForceToReturnCar();

    // The shop at `shopStep` of the market's order, or nothing.
    GeneratorModel* CurrentShop() const;
    // The checkout at `checkoutIndex`, or nothing.
    CheckoutModel* CurrentCheckout() const;

    PeopleController* peopleController = nullptr;
    CarMovementView* _car = nullptr;
    // The current path: its own node first, then pooled points.
    std::vector<Transform*> staticPath;
    WaypointMover* _moveController = nullptr;
    Seeker* _seeker = nullptr;
    int queueIndex = 0;
    int checkoutIndex = 0;
    int _offInQueue = 0;
    int shopStep = 0;
    BusController* _bus = nullptr;
    bool tiped = false;
    bool fromBus = false;

private:
    // Walks from where it is through `positions` and runs `onEnd` at the last one.
    void FollowPath(const std::vector<Vector3>& positions, std::function<void()> onEnd);
    // Gives the previous path's points back to the pool.
    void ReleasePath();
    // Asks for a path from here to `target`; `onPath` gets the corners.
    void RequestPath(const Vector3& target, std::function<void(const std::vector<Vector3>&)> onPath);
    // The lot's walk from the vehicle to the market door's forecourt, in walking order.
    std::vector<Vector3> PathFromVehicle() const;
    // Where the vehicle waits: the car's slot walk point or the bus's drop point.
    bool VehiclePoint(Vector3& point) const;
    Vector3 MarketDoor() const;
};
