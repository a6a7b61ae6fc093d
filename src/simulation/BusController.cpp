/*
 * Runs the bus as a small state machine. MoveToStation starts a drive, arrival triggers
 * DropCustomer, GetOnTheBus counts the returns, and the last return triggers LevelMarket, which
 * drives the bus away and ends in NONE. Control passes on through waypoint callbacks on the mover,
 * so the waypoint indexes must match the node lists handed to it.
 */
#include "simulation/BusController.h"

#include "core/MarketSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RandomStream.h"
#include "platform/WaypointMover.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"

namespace {

// Waypoint indexes of the two routes: own node, turn, station; station, end.
constexpr int kStationWaypoint = 2;
constexpr int kEndWaypoint = 1;

} // namespace

BusController* BusController::_instance = nullptr;

BusController::BusController() {
    _instance = this;
}

BusController::~BusController() {
    // A bus made later may have taken the pointer over, and it must keep it.
    if (_instance == this) _instance = nullptr;
}

void BusController::Deserialize(FieldReader& fields) {
    fields.Read("peoplePrefab", peoplePrefab);
    fields.ReadRef("start_pos", start_pos);
    fields.ReadRef("turn_pos", turn_pos);
    fields.ReadRef("station_pos", station_pos);
    fields.ReadRef("end_pos", end_pos);
    fields.Read("customerAmount", customerAmount);
}

void BusController::Awake() {
    spline = gameObject()->GetComponent<WaypointMover>();
    if (!spline) Log::Error("BusController: the bus has no WaypointMover");
}

void BusController::MoveToStation() {
    if (!spline || !start_pos || !turn_pos || !station_pos) return;
    state = BusState::WAY_TO_MARKET;
    transform()->SetPosition(start_pos->position());
    spline->FollowNodes({transform(), turn_pos, station_pos});
    spline->OnWaypoint(kStationWaypoint, [this] { DropCustomer(); });
}

void BusController::DropCustomer() {
    // The turn comes before the drop, because GetDropPos steps out to the side the bus faces at
    // that moment.
    transform()->localRotation = glm::quat(glm::radians(Vector3(0.0f, kStationYaw, 0.0f)));
    state = BusState::WAIT_SHOPPING;
    MarketSystem* market = MarketSystem::_instance;
    for (int i = 0; i < customerAmount; ++i) {
        GameObject* customer = Engine::Current().prefabs().Instantiate(peoplePrefab, nullptr, GetDropPos(),
                                                                       Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        PeopleView* view = customer ? customer->GetComponent<PeopleView>() : nullptr;
        if (!view) {
            // A customer who never comes would keep the bus at the stop for ever: it counts as back at once.
            Log::Error("BusController: no customer from \"", peoplePrefab, "\"");
            if (customer) Engine::Current().scene().Destroy(customer);
            GetOnTheBus();
            continue;
        }
        view->Initialize(this);
        if (market) {
            if (auto* controller = customer->GetComponent<PeopleController>())
                market->_peopleSystemList.push_back(controller);
        }
    }
}

Vector3 BusController::GetDropPos() const {
    RandomStream& random = Engine::Current().random();
    const float x = random.Range(-kDropSpreadX, kDropSpreadX);
    const float z = random.Range(-kDropSpreadZ, kDropSpreadZ);
    // The step to the right turns with the bus, but the spread is added along the world axes: up
    // to 1.5 in x and 0.8 in z.
    return transform()->position() + transform()->right() + Vector3(x, 0.0f, z);
}

void BusController::GetOnTheBus() {
    ++getOnCount;
    // With 20 customers the twentieth call sends the bus off; those that DropCustomer failed to
    // make are counted among them.
    if (getOnCount >= customerAmount) LevelMarket();
}

void BusController::LevelMarket() {
    state = BusState::LEVEL_MARKET;
    // Cleared here so that the next ride counts from zero.
    getOnCount = 0;
    // With no route away the bus becomes free at once instead of staying in LEVEL_MARKET.
    if (!spline || !station_pos || !end_pos) {
        state = BusState::NONE;
        return;
    }
    spline->FollowNodes({station_pos, end_pos});
    spline->OnWaypoint(kEndWaypoint, [this] { state = BusState::NONE; });
}
