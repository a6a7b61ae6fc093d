/*
 * Reads a tip's kind from its template, sets the icon swinging and turns a tap into the action of
 * that kind. Start wires the Button to OnTipsClick, which runs the owner's callback for money and
 * VIP tips and a shared menu opener for the kinds that have a menu. An opener that is not set
 * leaves a log line instead. Upgrade and video tips take their target from the parent's name.
 */
#include "world/PoptipsMotion.h"

#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "simulation/ParkingVisualModel.h"

namespace {

// The tip of the checkouts opens their menu; other upgrade tips are named by their shop.
constexpr const char* kCheckoutTip = "CHECKOUT";

} // namespace

void PoptipsMotion::Deserialize(FieldReader& fields) {
    int kind = static_cast<int>(type);
    fields.Read("tipsType", kind);
    // The number is checked before the cast, so a template can give only a declared kind: 7 passes
    // as vipcar, while 8 or -1 becomes none.
    if (kind < static_cast<int>(TipsType::none) || kind > static_cast<int>(TipsType::vipcar)) {
        Log::Warning("tip ", fields.owner().name, " has an unknown type ", kind,
                     "; it does nothing when tapped");
        kind = static_cast<int>(TipsType::none);
    }
    type = static_cast<TipsType>(kind);
}

void PoptipsMotion::Start() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.AddListener([this] { OnTipsClick(); }, gameObject()->LifetimeToken());
    // Only the icon inside the tip is moved here; PopTipsController places the tip itself, so the
    // two never write the same position.
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!rect) return;
    // The swing starts from the y the icon has now: an icon at 10 moves between 10 and 60, half a
    // second each way. The tween has no end of its own and holds a bare pointer to the rectangle,
    // so the link to the object's lifetime is what stops it.
    Engine::Current()
        .scheduler()
        .To([rect] { return rect->anchoredPosition.y; },
            [rect](float value) { rect->anchoredPosition.y = value; }, rect->anchoredPosition.y + kBobHeight,
            kBobSeconds)
        .SetLoops(Tween::kEndless, Tween::LoopType::Yoyo)
        .SetTarget(&rect->anchoredPosition)
        .SetLink(gameObject()->LifetimeToken());
}

const std::string& PoptipsMotion::TipName() const {
    const Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->name : gameObject()->name;
}

void PoptipsMotion::OnTipsClick() {
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    MarketView* view = MarketView::Current();
    switch (type) {
    case TipsType::money:
    case TipsType::vipcar:
        // Calling an empty std::function throws, and this one is empty until the owner sets it.
        if (specialMoneyClick) specialMoneyClick();
        break;
    case TipsType::parking:
        if (!view || !view->_parkingVisualModel) break;
        if (menus.ShowParkingMenu) {
            menus.ShowParkingMenu(*view->_parkingVisualModel);
        } else {
            Log::Info("open parking menu ", view->_parkingVisualModel->id);
        }
        break;
    case TipsType::build:
    case TipsType::gems:
        if (menus.ShowOfficeManagerBuildings) {
            menus.ShowOfficeManagerBuildings();
        } else {
            Log::Info("open office manager menu Buildings");
        }
        break;
    case TipsType::upgrade:
        // All checkouts share one tip whose name is no shop's, so it is tested before the shop
        // lookup. A name that matches neither opens nothing.
        if (TipName() == kCheckoutTip) {
            if (menus.ShowCashierMenu) {
                menus.ShowCashierMenu();
            } else {
                Log::Info("open cashier menu");
            }
        } else if (GeneratorModel* shop = view ? view->FindModel(TipName()) : nullptr) {
            if (menus.ShowSellingPointMenu) {
                menus.ShowSellingPointMenu(*shop);
            } else {
                Log::Info("open selling point menu ", shop->id);
            }
        }
        break;
    case TipsType::video:
        if (menus.ShowEarningsMultiplierMenu) {
            menus.ShowEarningsMultiplierMenu(TipName());
        } else {
            Log::Info("open earnings multiplier menu at ", TipName());
        }
        break;
    case TipsType::none:
        break;
    }
}
