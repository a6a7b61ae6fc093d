#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/AutoPlayChoice.h"
#include "core/AutoPlayHands.h"
#include "platform/Component.h"
#include "platform/Math.h"

class AutoPlayer;
class GameObject;
class MarketButton;
class MarketMenu;
class Transform;

// The built-in player's hands when the interface is there: it carries out what the autoplayer chose by
// the taps a player makes, each one an Engine::QueueTap (a finger down one frame, up the next). A purchase
// taps the shop, checkout, lot, office or fee booth in the world through the camera (panning there first
// when it is not in the middle of the screen), waits for its menu to be open and still, taps the button,
// then the back button, and waits for the menu to be gone. A mission or achievement is claimed through its
// panel, a machine's or the booth's money through its tip, the VIP car by a tap on it, the boosts through
// their menus from the main menu's buttons. A pop-up is answered as it comes: an event by its video, any
// other offer by its button besides the close button; the welcome-back offer is doubled by its video and
// taken.
//
// Each step waits at most kGiveUpSeconds; a plan that cannot go on closes what it opened and ends. While a
// tutorial step or a one-off guide is on screen the hands start nothing. Whether a purchase went through is
// read from what the game reports (the ledger of money, the gems), never assumed from the tap.
class AutoPlayTapper : public Component, public AutoPlayHands {
public:
    // The longest wait for one step (a menu to open or close, the camera to arrive).
    static constexpr float kGiveUpSeconds = 3.0f;
    // Seconds the camera takes to pan to what is tapped next.
    static constexpr float kPanSeconds = 0.3f;
    // A world point closer to the screen's edge than this share of its size is panned to first.
    static constexpr float kScreenMargin = 0.35f;
    // Seconds a menu is open before its buttons are tapped: its rows fade in after it settles.
    static constexpr float kStillSeconds = 0.5f;
    // Seconds after a world tap that came to nothing before the next one.
    static constexpr float kRetapSeconds = 0.5f;

    // Becomes `player`'s hands when the interface is there; without it the player acts directly.
    void Serve(AutoPlayer& player);
    // Leaves the player to act directly.
    void OnDestroy() override;
    // One step of the plan a frame; between plans, the pop-ups and the menus left open.
    void Update(float deltaTime) override;

    // No plan, no menu, pop-up or tutorial step on screen, the main menu shown and still.
    bool Free() const override;
    // Plans the taps that carry out `choice`; false when this interface has nothing to do it with.
    bool Carry(const AutoPlayChoice& choice) override;

private:
    // What a step says each frame it runs.
    enum class Progress { Waiting, Done, Failed };
    using Step = std::function<Progress()>;

    // The steps of a purchase, and of a reward; false when the menu it needs is missing.
    bool PlanPurchase(const AutoPlayChoice& choice);
    bool PlanReward(const AutoPlayChoice& choice);
    // A pop-up over everything (an event, the VIP offer) is answered before anything else.
    void AnswerPopup();
    // The offline earnings offer on screen at start: doubled by its video when there is one, then taken.
    void TakeWelcomeBack();
    // Steps: a tap on a button got when the step runs; taps on a world object (panning there first) until
    // `done` holds; a tap on a tip's icon; a wait for `menu` to be open and still; the back button of the
    // open menu and the wait for it to close; a wait for what a tap should have done; the purchase's record
    // once it went through.
    void TapButton(std::function<MarketButton*()> button);
    // A tap on any interface element shown (a tab of a tab bar).
    void TapObject(std::function<GameObject*()> element);
    void TapWorld(std::function<GameObject*()> object, std::function<bool()> done);
    void TapTip(std::string key, std::function<Transform*()> place);
    void WaitFor(MarketMenu* menu);
    void WaitUntil(std::function<bool()> done);
    void CloseMenu();
    void RecordPurchase(const AutoPlayChoice& choice);

    // Queues a tap at `position` and the two frames it takes.
    void QueueTap(Vector2 position);
    // Pans the camera to `world` unless it is well inside the screen; true when a pan started.
    bool PanTo(const Vector3& world);
    // The plan cannot go on: its choice rests, and what it opened is closed.
    void Fail();

    AutoPlayer* _player = nullptr;
    std::deque<Step> _plan;
    int _framesLeft = 0;
    float _waited = 0.0f;
    // The ledger and gems when the plan began, to tell whether its purchase went through.
    double _purchasesBefore = 0.0;
    int _gemsBefore = 0;
    // What the plan carries out: it rests when the plan gives up.
    AutoPlayChoice _carrying;
    // The plan answers a pop-up or closes a menu left open, rather than carrying out a choice.
    bool _housekeeping = false;
};
