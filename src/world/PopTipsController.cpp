#include "world/PopTipsController.h"

#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "world/PoptipsMotion.h"

namespace {

// The keys of the tips the controller itself shows and hides; shop tips are keyed by shop id.
constexpr std::string_view kGemsKey = "GEMS";
constexpr std::string_view kBuildKey = "BUILD";
constexpr std::string_view kCheckoutKey = "CHECKOUT";
// The keys of the tips that follow places of their own.
constexpr std::string_view kVipCarKey = "VIPCAR";
constexpr std::string_view kParkingManagerKey = "PARKINGMANAGER";
constexpr std::string_view kBusKey = "BUS";
// The zones that stand for the office and for all the checkouts.
constexpr std::string_view kOfficeZone = "OFFICE";
constexpr std::string_view kFirstCheckoutZone = "CHECKOUT1";

std::string CheckoutZone(size_t index) {
    return std::string(kCheckoutKey) + std::to_string(index + 1);
}

} // namespace

void PopTipsController::Deserialize(FieldReader& fields) {
    fields.ReadRef("_rectT", _rectT);
}

void PopTipsController::Awake() {
    tipObjs.clear();
    for (Transform* child : transform()->children())
        tipObjs[child->gameObject()->name] = child;
}

void PopTipsController::Start() {
    MeasureScreen();
}

void PopTipsController::MeasureScreen() {
    const Screen& screen = Engine::Current().screen();
    offset = Vector3(static_cast<float>(-(screen.width / 2)), static_cast<float>(-(screen.height / 2)), 0.0f);
    if (_rectT && screen.width > 0) prop = _rectT->size().x / static_cast<float>(screen.width);
}

void PopTipsController::OnDestroy() {
    if (_view && MarketView::Current() == _view) _view->notice.RemoveEvent(kNoticeKey);
}

void PopTipsController::Init(MarketView* view) {
    _view = view;
    if (!_view) return;
    _view->notice.AddEvent(kNoticeKey, [this](double money) { CheckTips(money); });
    CheckTips(_view->money());
}

void PopTipsController::CheckTips(double /*money*/) {
    // Each tip asks the market's own quote, which reads the money the notice just sent: a tip shows exactly
    // when its purchase would go through.
    if (!_view) return;
    ShowTip(kGemsKey, _view->isOfficeFreeGemsCdOver());
    ShowTip(kBuildKey, _view->CanBuildNewShop());
    ShowTip(ZoneId::kParking,
            _view->QuoteParking().affordable || _view->QuoteResearch(ZoneId::kParking).affordable);
    ShowTip(kCheckoutKey, CheckoutTipShows());
    for (const auto& [id, model] : _view->generatorControllers)
        ShowTip(id, ShopTipShows(id));
}

bool PopTipsController::CheckoutTipShows() const {
    // Hiring is judged by the counter's own quote, so a counter whose required shop is missing never shows
    // the tip however much money there is.
    if (!_view->checkOutSystem) return false;
    for (size_t i = 0; i < _view->checkOutSystem->checkOutList.size(); ++i) {
        const std::string zone = CheckoutZone(i);
        if (_view->QuoteCheckout(zone).affordable || _view->QuoteLevelUp(zone).affordable) return true;
    }
    return false;
}

bool PopTipsController::ShopTipShows(const std::string& shopId) const {
    return _view->QuoteLevelUp(shopId).affordable || _view->QuoteEmployee(shopId).affordable ||
           _view->QuoteResearch(shopId).affordable;
}

GameObject* PopTipsController::GetTips(std::string_view key) const {
    const auto found = tipObjs.find(key);
    return found == tipObjs.end() || !found->second ? nullptr : found->second->gameObject();
}

void PopTipsController::ShowTip(std::string_view key, bool shown) const {
    if (GameObject* tip = GetTips(key)) tip->SetActive(shown);
}

void PopTipsController::SetSpeicalClick(std::string_view key, std::function<void()> action) const {
    GameObject* tip = GetTips(key);
    if (!tip || tip->transform().childCount() == 0) return;
    if (auto* motion = tip->transform().GetChild(0)->gameObject()->GetComponent<PoptipsMotion>())
        motion->specialMoneyClick = std::move(action);
}

void PopTipsController::Update(float /*deltaTime*/) {
    // A desktop window may be resized at any time.
    MeasureScreen();
    for (const auto& [key, tip] : tipObjs) {
        if (tip && tip->gameObject()->activeSelf()) Place(key, *tip);
    }
}

Transform* PopTipsController::FollowedPlace(const std::string& key) const {
    if (!_view) return nullptr;
    ParkingVisualModel* lot = _view->_parkingVisualModel;
    if (key == kVipCarKey) return lot ? lot->VipPoint : nullptr;
    if (key == ZoneId::kParking) return lot ? lot->_parkingCountDisplayer : nullptr;
    if (key == kParkingManagerKey) return lot ? lot->_parkingManager : nullptr;
    if (key == kBuildKey || key == kGemsKey) return _view->GetTransformForZone(kOfficeZone);
    if (key == kBusKey) return _view->_busVideoTips ? &_view->_busVideoTips->transform() : nullptr;
    if (key == kCheckoutKey) return _view->GetTransformForZone(kFirstCheckoutZone);
    return _view->GetTransformForZone(key);
}

float PopTipsController::KeptWhole(float x, const Transform& tip) const {
    if (!_rectT || tip.childCount() == 0) return x;
    const auto* icon = tip.GetChild(0)->gameObject()->GetComponent<RectTransform>();
    if (!icon) return x;
    const float half = icon->size().x * 0.5f;
    const float edge = _rectT->size().x * 0.5f;
    // A tip wholly beyond a side stays there: it is the place that is off the screen, not the tip.
    if (x + half > edge && x - half < edge) return edge - half;
    if (x - half < -edge && x + half > -edge) return -edge + half;
    return x;
}

void PopTipsController::Place(const std::string& key, Transform& tip) {
    Transform* followed = FollowedPlace(key);
    Camera* camera = Camera::main();
    auto* rect = tip.gameObject()->GetComponent<RectTransform>();
    // A tip whose place is gone for now stays where it was.
    if (!followed || !camera || !rect || camera->orthographicSize <= 0.0f) return;
    target = followed;
    Vector3 world = followed->position();
    if (key == kVipCarKey) world = world + vipcarOffset;
    const Vector3 point = camera->WorldToScreenPoint(world);
    const Screen& screen = Engine::Current().screen();
    // Screen pixels run downwards from the top; the interface runs upwards.
    float x = (point.x + offset.x) * prop;
    const float y = (static_cast<float>(screen.height) - point.y + offset.y) * prop;
    if (key == kBuildKey) x -= kOfficeSideOffset;
    if (key == kGemsKey) x += kOfficeSideOffset;
    x = KeptWhole(x, tip);
    // Zoomed out, the world shrinks under the tip: it stands closer to its place.
    rect->anchoredPosition = Vector2(x, y + kLift / camera->orthographicSize * 100.0f);
}
