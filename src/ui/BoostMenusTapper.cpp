/*
 * Runs the earnings boosts as a small state machine. Idle counts down to Decide, which presses a
 * main menu button and moves to Opening; once that menu is current and still, Take presses inside
 * it and moves to Closing, which leads back to Idle. A press spans two frames: Press only puts the
 * finger down, and the next Update lifts it before the state machine runs again. The pointers to
 * the menu, the held button and the queued button carry the plan from frame to frame.
 */
#include "ui/BoostMenusTapper.h"

#include "core/AutoPlayer.h"
#include "core/GamePlaySytem.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointer.h"
#include "ui/FinancialAidItem.h"
#include "ui/FinancialAidMenu.h"
#include "ui/MainMenu.h"
#include "ui/MarketButton.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/PopUpSystem.h"
#include "ui/UISystem.h"
#include "ui/WatchVipVideoPopup.h"

namespace {

// Aims at the middle of the button: a rect at x 100 with width 60 gives x 130. The press position
// is the same point, so the finger does not appear to move.
UiPointer PointerOn(const MarketButton& button) {
    UiPointer pointer;
    if (const auto* rect = button.gameObject()->GetComponent<RectTransform>()) {
        const ScreenRect area = rect->screenRect();
        pointer.position = Vector2(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
        pointer.pressPosition = pointer.position;
    }
    return pointer;
}

bool Shown(const MarketButton* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}

} // namespace

void BoostMenusTapper::Serve(AutoPlayer& player) {
    const UISystem* menus = UISystem::instance;
    if (!menus || !menus->_mainMenu || !menus->_multiplyEarningsMenu || !menus->_financialAidMenu) return;
    player.boostsThroughMenus = true;
}

void BoostMenusTapper::Update(float deltaTime) {
    UISystem* menus = UISystem::instance;
    if (!menus) return;
    // A held button is released before anything else, and the frame ends there, so neither the
    // current step nor its waiting time advances while a press is unfinished.
    if (_pressed) {
        // The finger lifts over the button it went down on.
        const UiPointer pointer = PointerOn(*_pressed);
        _pressed->OnPointerUp(pointer);
        _pressed->OnPointerExit(pointer);
        _pressed = nullptr;
        if (_next) {
            Press(_next);
            _next = nullptr;
        }
        return;
    }
    switch (_step) {
    case Step::Idle:
        // The countdown runs only in Idle, so after a menu trip a full interval passes before the
        // next decision.
        _untilDecision -= deltaTime;
        if (_untilDecision > 0.0f) return;
        _untilDecision = kDecisionInterval;
        Decide();
        return;
    case Step::Opening:
        if (menus->CurrentMenu == _menu && !menus->IsMenuTransitioning) {
            Take();
        } else if ((_waited += deltaTime) > kGiveUpSeconds) {
            _step = Step::Idle;
        }
        return;
    case Step::Closing:
        if (menus->CurrentMenu == nullptr || (_waited += deltaTime) > kGiveUpSeconds) _step = Step::Idle;
        return;
    }
}

void BoostMenusTapper::Decide() {
    UISystem& menus = *UISystem::instance;
    const GamePlaySytem* game = GamePlaySytem::instance;
    // Like the rest of the built-in player, it does not wait for the tutorial: only for the menus.
    if (!game || menus.CurrentMenu || menus.IsMenuTransitioning || !menus._mainMenu) return;
    // A VIP car's offer waits over everything: its video is taken.
    if (const PopUpSystem* popups = menus._popupSystem;
        popups && popups->_currentPopup && popups->_currentPopup == popups->_watchVipVideoPopup) {
        Press(popups->_watchVipVideoPopup->_watchVideoButton);
        return;
    }
    MainMenu& main = *menus._mainMenu;
    // The multiplier comes first; the aid menu is considered only while the multiplier still has
    // time left, so one decision opens at most one menu.
    if (game->GetVideoMultiplierTimeLeft() < 1) {
        _menu = menus._multiplyEarningsMenu;
        Press(main._multiplyButton);
    } else if (GamePlaySytem::CurrentTime() >= GamePlaySytem::BuffCd.aidVideoCD) {
        _menu = menus._financialAidMenu;
        Press(main._financialAidButton);
    } else {
        return;
    }
    _step = Step::Opening;
    _waited = 0.0f;
}

void BoostMenusTapper::Take() {
    MarketButton* target = TargetIn(*_menu);
    if (target) {
        Press(target);
        // The back button is queued because only one button can be held at a time. If the video
        // goes down in frame 1, frame 2 lifts it and presses back, frame 3 lifts back, and frame 4
        // is the first to check that the menu has closed.
        _next = Shown(_menu->BackButton) ? _menu->BackButton : nullptr;
    } else {
        Press(_menu->BackButton);
    }
    _step = Step::Closing;
    _waited = 0.0f;
}

MarketButton* BoostMenusTapper::TargetIn(MarketMenu& menu) const {
    const UISystem& menus = *UISystem::instance;
    if (&menu == menus._multiplyEarningsMenu) {
        const auto* watch = menus._multiplyEarningsMenu->_watchMoreButton;
        return watch ? watch->gameObject()->GetComponent<MarketButton>() : nullptr;
    }
    // The video offer that pays the most minutes of income.
    MarketButton* best = nullptr;
    // Starting from 0 with a strict comparison means a row paying no minutes is never picked, and
    // the first of equal rows wins: of 30, 60 and 60 the second is taken.
    int bestMinutes = 0;
    for (const FinancialAidItem* row : menus._financialAidMenu->FAList) {
        if (row->faData.aType != FinancialAidType::video || row->incd || !Shown(row->videoBtn)) continue;
        if (row->faData.timeOfIncome > bestMinutes) {
            best = row->videoBtn;
            bestMinutes = row->faData.timeOfIncome;
        }
    }
    return best;
}

void BoostMenusTapper::Press(MarketButton* button) {
    // A null, hidden or disabled button is ignored and nothing is held; an Opening step then ends
    // through its timeout.
    if (!Shown(button)) return;
    const UiPointer pointer = PointerOn(*button);
    button->OnPointerEnter(pointer);
    button->OnPointerDown(pointer);
    _pressed = button;
}
