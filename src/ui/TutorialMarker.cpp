/*
 * Lays a click area over a tutorial target and passes its clicks to the TutorialController. Each
 * Update runs one path: TargetOnScreen finds the target in pixels, OnScreen cuts it to the visible
 * part, and PlaceOver turns the rest into interface units and sets the pointer. The result is kept
 * in `_placed`, which ClickArea and ClickPoint consult before they report a position. Awake must
 * run before the first placement, since it looks up the marker's own rectangle and records the
 * pointer's rest height.
 */
#include "ui/TutorialMarker.h"

#include <algorithm>
#include <cmath>

#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "meta/TutorialController.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
// Interface units beyond any screen's lower-left corner.
constexpr float kOutOfSight = -100000.0f;

// The active object at `path` from the scene's roots; nothing when it is missing or hidden.
GameObject* ShownAt(const std::string& path) {
    // The part before the first slash names a root and the rest is looked up below it:
    // "PoliceStation/PoliceCar" seeks PoliceCar under PoliceStation. Without a slash the root
    // itself is the result.
    const size_t slash = path.find('/');
    GameObject* root = Engine::Current().scene().FindRoot(std::string_view(path).substr(0, slash));
    if (!root) return nullptr;
    GameObject* found = root;
    if (slash != std::string::npos) {
        Transform* child = root->transform().Find(std::string_view(path).substr(slash + 1));
        found = child ? child->gameObject() : nullptr;
    }
    return found && found->activeInHierarchy() ? found : nullptr;
}

} // namespace

void TutorialMarker::Deserialize(FieldReader& fields) {
    std::string guide;
    fields.Read("_guide", guide);
    if (guide == "HoldUp") {
        _guide = Guide::HoldUp;
    } else if (guide == "Police") {
        _guide = Guide::Police;
    } else if (guide == "School") {
        _guide = Guide::School;
    } else if (!guide.empty() && guide != "Main") {
        Log::Warning("TutorialMarker: unknown guide \"", guide, "\"; counting the main tutorial's step");
    }
    fields.Read("_step", _step);
    fields.Read("_target", _target);
    fields.Read("_zone", _zone);
    fields.Read("_worldPath", _worldPath);
    fields.ReadRef("_button", _button);
    fields.ReadRef("_pointer", _pointer);
    fields.Read("_padding", _padding);
    fields.Read("_worldSize", _worldSize);
}

void TutorialMarker::Awake() {
    _rect = gameObject()->GetComponent<RectTransform>();
    if (!_button) _button = gameObject()->GetComponent<Button>();
    // Recorded once, before PlaceOver starts to overwrite this y; read later, it would include the
    // bob or the negative sign of a hanging pointer.
    if (_pointer) _pointerRestY = _pointer->anchoredPosition.y;
    if (_button) _button->onClick.AddListener([this] { Click(); }, gameObject()->LifetimeToken());
}

void TutorialMarker::OnEnable() {
    _time = 0.0f;
    _placed = false;
    // Placed at once, so the first frame it is drawn it already stands over its target.
    Update(0.0f);
}

void TutorialMarker::Click() const {
    TutorialController* tutorial = TutorialController::_instance;
    if (!tutorial) return;
    // Each guide counts its steps separately, so the same step number means a different step in
    // each branch.
    switch (_guide) {
    case Guide::Main:
        tutorial->OnStepClick(_step);
        break;
    case Guide::HoldUp:
        tutorial->OnHoldGuideClick(_step);
        break;
    case Guide::Police:
        tutorial->OnPoliceGuideClick(_step);
        break;
    case Guide::School:
        tutorial->OnSchoolGuideClick(_step);
        break;
    }
}

bool TutorialMarker::OnDialog() const {
    // The rfind from position 0 is a prefix test: a target starting with "Tutorial/" passes,
    // "UI/Menus/ShopMenu" does not.
    return _zone.empty() && _worldPath.empty() && _target.rfind("Tutorial/", 0) == 0;
}

std::optional<Vector3> TutorialMarker::WorldPlace() const {
    if (!_zone.empty()) {
        const MarketView* view = MarketView::Current();
        if (!view) return std::nullopt;
        if (GeneratorModel* shop = view->FindModel(_zone); shop && shop->gameObject()) {
            // The middle of the shop's selection box, where a finger would tap it.
            const auto* box = shop->gameObject()->GetComponent<BoxCollider>();
            return box ? shop->transform()->TransformPoint(box->center) : shop->transform()->position();
        }
        // A zone without a shop model falls back to the plain position the view holds for it.
        const Transform* place = view->GetTransformForZone(_zone);
        if (!place) return std::nullopt;
        return place->position();
    }
    const GameObject* object = ShownAt(_worldPath);
    if (!object) return std::nullopt;
    const auto* box = object->GetComponent<BoxCollider>();
    return box ? object->transform().TransformPoint(box->center) : object->transform().position();
}

std::optional<ScreenRect> TutorialMarker::TargetOnScreen() const {
    const float scale = Canvas::ScaleFactor(Engine::Current().screen());
    // An interface target takes precedence: when `_target` is set, the zone and world path are not
    // looked at, even if the element is hidden.
    if (!_target.empty()) {
        const GameObject* element = ShownAt(_target);
        const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
        if (!rect) return std::nullopt;
        ScreenRect area = rect->screenRect();
        // Padding is given in interface units but the rectangle is in pixels. At scale 2 the
        // default 16 becomes 32 pixels a side, so an element 100 pixels wide gets an area 164
        // wide.
        const float pad = _padding * scale;
        area.x -= pad;
        area.y -= pad;
        area.width += 2.0f * pad;
        area.height += 2.0f * pad;
        return area;
    }
    const Camera* camera = Camera::main();
    const std::optional<Vector3> world = WorldPlace();
    if (!camera || !world) return std::nullopt;
    const Vector3 point = camera->WorldToScreenPoint(*world);
    // A world place has no size of its own here, so it gets a square of fixed interface size
    // centred on the projected point, however near or far the camera is.
    const float side = _worldSize * scale;
    return ScreenRect{point.x - side * 0.5f, point.y - side * 0.5f, side, side};
}

void TutorialMarker::Update(float deltaTime) {
    _time += deltaTime;
    std::optional<ScreenRect> area = TargetOnScreen();
    if (area) area = OnScreen(*area);
    // Set after the clipping, so a target that exists but lies wholly off the screen counts as not
    // placed.
    _placed = area.has_value();
    if (area) {
        PlaceOver(*area);
    } else if (_rect) {
        // Nothing to point at for now (a target off the screen): the marker waits out of sight.
        _rect->anchoredPosition = Vector2(kOutOfSight);
    }
}

std::optional<ScreenRect> TutorialMarker::OnScreen(const ScreenRect& area) {
    // A finger can only tap the part of the click area that is on the screen.
    const Screen& screen = Engine::Current().screen();
    const float left = std::max(area.x, 0.0f);
    const float top = std::max(area.y, 0.0f);
    const float right = std::min(area.x + area.width, static_cast<float>(screen.width));
    const float bottom = std::min(area.y + area.height, static_cast<float>(screen.height));
    // An area that merely touches the screen's edge has no width or height left and yields
    // nothing. One from x -30 to 70 is kept as 0 to 70.
    if (right <= left || bottom <= top) return std::nullopt;
    return ScreenRect{left, top, right - left, bottom - top};
}

void TutorialMarker::PlaceOver(const ScreenRect& area) {
    if (!_rect) return;
    const Screen& screen = Engine::Current().screen();
    const float scale = Canvas::ScaleFactor(screen);
    if (scale <= 0.0f) return;
    // The marker layer covers the screen with its origin at the lower-left corner, in interface units.
    _rect->anchorMin = Vector2(0.0f);
    _rect->anchorMax = Vector2(0.0f);
    _rect->pivot = Vector2(0.0f);
    // Pixels count from the top, the anchored position from the bottom, so the area's lower edge,
    // y + height, is what is subtracted from the screen's height.
    _rect->anchoredPosition =
        Vector2(area.x / scale, (static_cast<float>(screen.height) - area.y - area.height) / scale);
    _rect->sizeDelta = Vector2(area.width / scale, area.height / scale);
    if (!_pointer) return;
    // The absolute sine makes one hop in each half turn, hence the 0.5: at 1.4 hops a second the
    // pointer peaks at 22 units after about 0.36 s and is back at rest after about 0.71 s.
    const float bob = kBobHeight * std::fabs(std::sin(_time * kBobsPerSecond * kTwoPi * 0.5f));
    // Over the guide's bubble only the height changes; the pointer keeps the anchors, pivot and
    // scale from its template.
    if (OnDialog()) {
        _pointer->anchoredPosition.y = _pointerRestY + bob;
        return;
    }
    // The pointer stands on the click area's top edge, or hangs from its bottom edge pointing up where
    // there is no room above.
    const float roomAbove = area.y / scale;
    // The room needed is the rest height, the pointer's own height and the full bob. With a rest
    // of 10 and a pointer 120 high that is 152 units, so a target 100 units below the screen's top
    // gets its pointer underneath.
    const bool below = roomAbove < _pointerRestY + _pointer->sizeDelta.y + kBobHeight;
    _pointer->anchorMin = Vector2(0.5f, below ? 0.0f : 1.0f);
    _pointer->anchorMax = _pointer->anchorMin;
    _pointer->pivot = Vector2(0.5f, 0.0f);
    // The pivot sits at the pointer's foot, so a negative y scale flips the drawing around that
    // point and it hangs down from the edge. The offset and the bob change sign with it.
    _pointer->transform()->localScale = Vector3(1.0f, below ? -1.0f : 1.0f, 1.0f);
    _pointer->anchoredPosition.y = below ? -(_pointerRestY + bob) : _pointerRestY + bob;
}

std::optional<Vector2> TutorialMarker::ClickPoint() const {
    // The area was clipped when placed, so this is the middle of the visible part, not of the
    // whole target.
    const std::optional<ScreenRect> area = ClickArea();
    if (!area) return std::nullopt;
    return Vector2(area->x + area->width * 0.5f, area->y + area->height * 0.5f);
}

std::optional<ScreenRect> TutorialMarker::ClickArea() const {
    // A hidden marker can still hold `_placed` from when it last showed, hence the check that it
    // is active.
    if (!_placed || !_rect || !gameObject()->activeInHierarchy()) return std::nullopt;
    return _rect->screenRect();
}
