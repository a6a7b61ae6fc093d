/*
 * Turns the ground that is drawn under the lot and the market building into a zoom limit, pan
 * bounds and one opening shot. A frame runs in a fixed order: pick the camera, measure if the lot
 * or the building was replaced, fit the limits, frame the start once, then check for a resting
 * camera outside the bounds. The rectangles are on the ground, while the pan bounds handed to the
 * movement controller are camera positions, so the code converts between the two with the camera's
 * offset from the ground point it views. Nothing is limited or framed until a first measurement
 * has succeeded.
 */
#include "world/CameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "platform/Camera.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "world/CameraMovementController.h"
#include "world/CameraZoomController.h"
#include "world/MarketVisualModel.h"

namespace {

// A view line closer than this to the ground's direction never meets it.
constexpr float kFlatLimit = 1e-4f;
// The most of the screen's height the HUD may be said to cover.
constexpr float kLargestHudShare = 0.8f;
// Children of the market building that the start shows beside what is built.
constexpr const char* kNextShopPlot = "NextShopPlot";
constexpr const char* kOffice = "Office";

CameraFraming::GroundRect Grown(const CameraFraming::GroundRect& area, float amount) {
    return {area.min - Vector2(amount), area.max + Vector2(amount)};
}

Vector2 Centre(const CameraFraming::GroundRect& area) {
    return (area.min + area.max) * 0.5f;
}

// The range the view's centre keeps to on one axis so that a view `half` wide stays inside [low, high];
// a view wider than that stays in the middle.
Vector2 CentreRange(float low, float high, float half) {
    // With low 0 and high 10, a half of 3 gives the range 3 to 7. A half of 6 does not fit, so
    // both ends become 5 and the centre is pinned there.
    if (high - low <= 2.0f * half) return Vector2((low + high) * 0.5f);
    return Vector2(low + half, high - half);
}

// The ground point on the camera's view line.
Vector3 ViewedGround(const Camera& camera) {
    const Vector3 position = camera.transform()->position();
    const Vector3 direction = camera.transform()->forward();
    if (std::abs(direction.y) < kFlatLimit) return position;
    // From height 10 with direction.y at -0.5 the factor is -20, so the point lies 20 units ahead,
    // at height 0. A nearly level view has no such point, and the camera's own position stands in
    // for it.
    return position - direction * (position.y / direction.y);
}

// An expired token gives null just as an empty one does, so an object that has died compares equal
// to having none. Comparing tokens instead of object addresses keeps a new object at a reused
// address from passing for the old one.
const void* Identity(const std::weak_ptr<const void>& token) {
    return token.lock().get();
}

} // namespace

void CameraFraming::Deserialize(FieldReader& fields) {
    fields.Read("margin", margin);
    fields.Read("startMargin", startMargin);
    fields.Read("plazaDepth", plazaDepth);
    fields.Read("settleSeconds", settleSeconds);
    fields.Read("hudTop", hudTop);
    fields.Read("hudBottom", hudBottom);
    // A HUD said to cover the whole screen would leave nothing to frame the start in.
    if (hudTop < 0.0f || hudBottom < 0.0f || hudTop + hudBottom > kLargestHudShare) {
        Log::Warning("CameraFraming: hudTop and hudBottom must be shares of the screen that leave some of it "
                     "free; the start is framed on the whole screen");
        // Both shares are dropped even if one of them is at fault. Accepted shares leave at least
        // 0.2 of the height free, which keeps the division in SizeToShowInBand away from zero.
        hudTop = 0.0f;
        hudBottom = 0.0f;
    }
}

void CameraFraming::Start() {
    _zoom = gameObject()->GetComponent<CameraZoomController>();
    _movement = gameObject()->GetComponent<CameraMovementController>();
}

void CameraFraming::Update(float deltaTime) {
    // Looked up every frame, because the zoom may receive its camera later, or the main camera may
    // change.
    _camera = _zoom && _zoom->Camera ? _zoom->Camera : Camera::main();
    if (!_camera || !_zoom || !_movement) return;
    if (!MeasureWhenChanged()) return;
    FitLimits();
    if (!framedStart) FrameStart();
    ReturnWhenResting(deltaTime);
}

void CameraFraming::ReturnWhenResting(float deltaTime) {
    const Vector3 position = _camera->transform()->position();
    // Compared with the previous frame, so a move made by any other code also restarts the wait,
    // whatever the controller's status says.
    const bool moved = glm::distance(position, _lastCameraPosition) > kFlatLimit;
    _lastCameraPosition = position;
    // A drag, a glide, a slide to a place or a camera held on something is left alone.
    if (moved || CameraMovementController::IsLocked ||
        _movement->status != CameraMovementController::enumStatus::NONE) {
        _restingSeconds = 0.0f;
        return;
    }
    _restingSeconds += deltaTime;
    if (_restingSeconds < settleSeconds) return;
    // The two bounds are corners in no promised order, and std::clamp needs the low end first.
    const Vector3 low = glm::min(_movement->_cameraBound1, _movement->_cameraBound2);
    const Vector3 high = glm::max(_movement->_cameraBound1, _movement->_cameraBound2);
    Vector3 inside = position;
    inside.x = std::clamp(inside.x, low.x, high.x);
    inside.z = std::clamp(inside.z, low.z, high.z);
    // The timer keeps its value here. If the bounds shrink past a camera that has already rested
    // long enough, it is sent back without another wait.
    if (glm::distance(inside, position) <= kFlatLimit) return;
    // The controller's own Update carries out the move. The height is unchanged in this target,
    // since x and z alone were clamped.
    _movement->targetPosition = inside;
    _movement->status = CameraMovementController::enumStatus::AUTOMOVE;
    _restingSeconds = 0.0f;
}

// Works on bounding corners, not on vertices: each mesh is taken as a unit cube around its origin,
// put in place by its matrix. `area` is written when the first corner is found, so a false result
// leaves the caller's rectangle as it was.
bool CameraFraming::MeasureOnGround(const GameObject& root, const Vector3& viewDirection, GroundRect& area) {
    if (std::abs(viewDirection.y) < kFlatLimit) return false;
    bool any = false;
    for (const MeshRenderer* mesh : root.GetComponentsInChildren<MeshRenderer>()) {
        const glm::mat4 model = mesh->transform()->localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` pick the sides: 5 is binary 101, which gives (0.5, -0.5,
            // 0.5).
            const Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                (corner & 4) ? 0.5f : -0.5f);
            const Vector3 world(model * glm::vec4(local, 1.0f));
            // Where the camera sees this corner: down its view line onto the ground.
            const Vector3 seen = world - viewDirection * (world.y / viewDirection.y);
            const Vector2 point(seen.x, seen.z);
            // The first point replaces whatever `area` held. Merging with it instead would pull
            // the default (0, 0) into the rectangle.
            area.min = any ? glm::min(area.min, point) : point;
            area.max = any ? glm::max(area.max, point) : point;
            any = true;
        }
    }
    return any;
}

float CameraFraming::SizeToShow(const GroundRect& area, float aspect, const Vector3& viewDirection) {
    const Vector2 half = (area.max - area.min) * 0.5f;
    // Ground depth shrinks on the screen by the sine of the camera's downward angle.
    const float downward = std::abs(viewDirection.y);
    // Orthographic size is half the view's height. An area 20 wide and 10 deep, at aspect 2 and a
    // downward sine of 0.5, needs max(10 / 2, 5 * 0.5) = 5, so here the width decides.
    return std::max(half.x / std::max(aspect, kFlatLimit), half.y * downward);
}

float CameraFraming::SizeToShowInBand(const GroundRect& area, float aspect,
                                      const Vector3& viewDirection) const {
    GroundRect deepened = area;
    // The depth is stretched so that its free share equals the real depth: 8 deep with 0.1 covered
    // at both ends becomes 10. Moving just the far edge is enough, because SizeToShow uses the
    // extents and not the place.
    deepened.max.y = area.min.y + (area.max.y - area.min.y) / (1.0f - hudTop - hudBottom);
    return SizeToShow(deepened, aspect, viewDirection);
}

float CameraFraming::BandOffset(float size, const Vector3& viewDirection) const {
    // With hudTop 0.2, hudBottom 0.1, size 10 and a downward sine of 0.5, the offset is 0.1 * 10 /
    // 0.5 = 2. It turns negative when the bottom HUD is the larger one.
    return (hudTop - hudBottom) * size / std::max(std::abs(viewDirection.y), kFlatLimit);
}

bool CameraFraming::MeasureWhenChanged() {
    const MarketView* view = MarketView::Current();
    const GameObject* lot =
        view && view->_parkingVisualModel ? view->_parkingVisualModel->gameObject() : nullptr;
    const GameObject* market =
        view && view->_currentViewModel ? view->_currentViewModel->gameObject() : nullptr;
    // While both are gone, the last measurement stays in use.
    if (!lot && !market) return measured;
    const std::weak_ptr<const void> lotToken = lot ? lot->LifetimeToken() : std::weak_ptr<const void>();
    const std::weak_ptr<const void> marketToken =
        market ? market->LifetimeToken() : std::weak_ptr<const void>();
    // What counts is which objects these are. Children added under the same lot or building do not
    // cause a new measurement.
    if (measured && Identity(lotToken) == Identity(_measuredLot) &&
        Identity(marketToken) == Identity(_measuredMarket))
        return true;

    const Vector3 viewDirection = _camera->transform()->forward();
    GroundRect lotArea;
    GroundRect marketOnly;
    const bool hasLot = lot && MeasureOnGround(*lot, viewDirection, lotArea);
    const bool hasMarket = market && MeasureOnGround(*market, viewDirection, marketOnly);
    // The tokens are not stored yet at this point, so objects that have no shapes so far are tried
    // again on the next frame.
    if (!hasLot && !hasMarket) return measured;
    builtArea = hasLot ? lotArea : marketOnly;
    if (hasLot && hasMarket)
        builtArea = {glm::min(lotArea.min, marketOnly.min), glm::max(lotArea.max, marketOnly.max)};
    // Without a measurable building the start falls back to the whole built area.
    marketArea = hasMarket ? marketOnly : builtArea;
    _measuredLot = lotToken;
    _measuredMarket = marketToken;
    measured = true;
    return true;
}

// Must run again whenever the size or aspect changes, since both decide how far the view's centre
// may go. Update therefore calls it every frame, and FrameStart once more after setting the size.
void CameraFraming::FitLimits() {
    const Vector3 viewDirection = _camera->transform()->forward();
    const float aspect = _camera->aspect();
    const GroundRect allowed = Grown(builtArea, margin);
    _zoom->SetLargestSize(std::max(SizeToShowInBand(allowed, aspect, viewDirection), _zoom->_zoom.y));

    // The pan keeps the camera position; it stands at a fixed offset from the ground point it looks at.
    if (std::abs(viewDirection.y) < kFlatLimit) return;
    // For a camera at (0, 10, -10) that views the origin, the z offset is -10, so a ground range
    // of 2 to 6 becomes position bounds of -8 to -4.
    const Vector3 offset = _camera->transform()->position() - ViewedGround(*_camera);
    const float size = _camera->orthographicSize;
    const Vector2 alongX = CentreRange(allowed.min.x, allowed.max.x, size * aspect);
    // Across z it is the band the HUD leaves free that keeps over the allowed ground.
    const float bandHalf = (1.0f - hudTop - hudBottom) * size / std::abs(viewDirection.y);
    // CentreRange gives places for the centre of the free band. The offset turns them into places
    // for the screen's centre, which is what the camera looks at.
    const Vector2 alongZ =
        CentreRange(allowed.min.y, allowed.max.y, bandHalf) + Vector2(BandOffset(size, viewDirection));
    // The height is left at 0 because the bounds are applied to x and z alone.
    _movement->_cameraBound1 = Vector3(alongX.x + offset.x, 0.0f, alongZ.x + offset.z);
    _movement->_cameraBound2 = Vector3(alongX.y + offset.x, 0.0f, alongZ.y + offset.z);
}

bool CameraFraming::MeasureBuiltZones(const Vector3& viewDirection, GroundRect& area) const {
    const MarketView* view = MarketView::Current();
    if (!view) return false;
    std::vector<const GameObject*> zones;
    for (const auto& [zone, model] : view->generatorControllers) {
        // Level 0 means not built yet, so such a zone does not widen the start.
        if (model->level() > 0 && model->gameObject()) zones.push_back(model->gameObject());
    }
    if (view->checkOutSystem) {
        for (const CheckoutModel* checkout : view->checkOutSystem->checkOutList) {
            if (checkout && checkout->level > 0 && checkout->gameObject())
                zones.push_back(checkout->gameObject());
        }
    }
    bool any = false;
    for (const GameObject* zone : zones) {
        GroundRect one;
        if (!MeasureOnGround(*zone, viewDirection, one)) continue;
        area = any ? GroundRect{glm::min(area.min, one.min), glm::max(area.max, one.max)} : one;
        any = true;
    }
    return any;
}

// Widens `area` without a first-rectangle case, so the caller must pass one that is already
// measured.
void CameraFraming::AddPlotAndOffice(const Vector3& viewDirection, GroundRect& area) const {
    const MarketView* view = MarketView::Current();
    const GameObject* market =
        view && view->_currentViewModel ? view->_currentViewModel->gameObject() : nullptr;
    if (!market) return;
    for (const char* name : {kNextShopPlot, kOffice}) {
        const Transform* part = market->transform().Find(name);
        GroundRect one;
        if (!part || !MeasureOnGround(*part->gameObject(), viewDirection, one)) continue;
        area = {glm::min(area.min, one.min), glm::max(area.max, one.max)};
    }
}

void CameraFraming::FrameStart() {
    framedStart = true;
    const Vector3 viewDirection = _camera->transform()->forward();
    // MeasureBuiltZones leaves this untouched when it returns false, so a market with nothing
    // built starts on the whole building.
    GroundRect start = marketArea;
    if (MeasureBuiltZones(viewDirection, start)) AddPlotAndOffice(viewDirection, start);
    // The front is the low z side. The margin is added afterwards, so with the defaults the start
    // reaches 6 + 1 = 7 metres in front of the shops.
    start.min.y -= plazaDepth;
    start = Grown(start, startMargin);
    const float size = SizeToShowInBand(start, _camera->aspect(), viewDirection);
    // Must come before FitLimits, which reads the camera's size to work out the bounds.
    _zoom->SetSize(size);
    // A screen taller (or wider) than the market building shows more of what is built around it, not empty
    // ground beyond the built market.
    FitLimits();
    const Vector3 offset = _camera->transform()->position() - ViewedGround(*_camera);
    // The bounds are camera positions, and taking the offset off turns them back into ground
    // points that can be compared with the centre.
    const Vector3 low = _movement->_cameraBound1 - offset;
    const Vector3 high = _movement->_cameraBound2 - offset;
    const Vector2 centre = glm::clamp(Centre(start) + Vector2(0.0f, BandOffset(size, viewDirection)),
                                      Vector2(low.x, low.z), Vector2(high.x, high.z));
    // MoveCamera applies no bounds itself, which is why the centre was clamped first. A time of 0
    // places the camera within this call.
    CameraMovementController::MoveCamera(Vector3(centre.x, 0.0f, centre.y), 0.0f);
}
