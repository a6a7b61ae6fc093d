#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class MarketView;
class RectTransform;
class Transform;

// Every tip over the world, each a child named by its key with a PoptipsMotion icon inside. The controller
// decides from the market's quotes which purchase tips show (the office's gems and new shop, the parking
// lot, the checkouts, each shop), and every frame puts each tip that shows over its place in the world; a
// tip that would stand partly past a side of the screen is moved in to show whole.
// Money, VIP and bus tips are shown and hidden by their owners through ShowTip.
//
// Template fields:
//   "_rectT": {"ref": ...} the layer's rectangle (its width against the screen's gives the scale)
class PopTipsController : public Component {
public:
    // The market's money notices reach the tips under this key.
    static constexpr const char* kNoticeKey = "POPTIPS";
    // How far the build and gems tips stand left and right of the office, in interface units.
    static constexpr float kOfficeSideOffset = 75.0f;
    // The lift over the followed place, in interface units at an orthographic size of 100.
    static constexpr float kLift = 18.0f;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

    // When the market view starts: listens to its money notices and judges the tips once.
    void Init(MarketView* view);
    // Shows exactly the purchase tips whose purchase would go through now.
    void CheckTips(double money);
    // The tip under `key`, or nothing when there is none.
    GameObject* GetTips(std::string_view key) const;
    // Shows or hides the tip under `key`, if there is one.
    void ShowTip(std::string_view key, bool shown) const;
    // Makes `action` what a tap on the icon of tip `key` runs, if the tip exists.
    void SetSpeicalClick(std::string_view key, std::function<void()> action) const;

    // Screen-to-layer offset: half the screen, negative.
    Vector3 offset{0.0f};
    RectTransform* _rectT = nullptr;
    // Layer width over screen width.
    float prop = 1.0f;
    // The place followed last.
    Transform* target = nullptr;
    MarketView* _view = nullptr;
    // Tip key (the child's name) to tip.
    std::map<std::string, Transform*, std::less<>> tipObjs;
    // The VIP car tip stands this far from the lot's VIP point.
    Vector3 vipcarOffset{-3.6f, 0.0f, -2.2f};

private:
    // The offset and scale from screen pixels to the layer for the screen as it is now.
    void MeasureScreen();
    // The scene place tip `key` follows, or nothing when there is none now.
    Transform* FollowedPlace(const std::string& key) const;
    void Place(const std::string& key, Transform& tip);
    // The layer x of a tip at `x`, moved in just far enough to show its whole icon where it would stand
    // partly past a side of the screen.
    float KeptWhole(float x, const Transform& tip) const;
    bool ShopTipShows(const std::string& shopId) const;
    bool CheckoutTipShows() const;
};
