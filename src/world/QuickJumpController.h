#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

class Image;
class MarketView;
class RectTransform;

// The three tags at the side of the screen that jump the camera: to the parking lot (standing further out
// while the player can afford its upgrade or research), to the office (one icon each for free gems ready and
// a shop that can be built) and to money waiting to be collected (the fee booth or the vending machine). The
// office and money tags slide out of sight when they have nothing to show, and the ones showing stack under
// the parking tag.
//
// Template fields:
//   "parkingTag", "officeTag", "moneyTag": {"ref": ...} the tags' rectangles; a Button on a tag is its tap
//   "officeIcon": [{"ref": ...}, {"ref": ...}] the office tag's two icon images
//   "img_icon":   [free gems sprite, build sprite]
//   "tagPosX":    [hidden x, x with one item, x with two items]
//   "deltaTime":  seconds of a slide
//   "deltaY":     height of one stacked tag
class QuickJumpController : public Component {
public:
    // The market's money notices reach the tags under this key.
    static constexpr const char* kNoticeKey = "QuickJump";
    // Which money source SetMoneyState speaks of.
    static constexpr int kParkingFee = 0;
    static constexpr int kVendingMachine = 1;
    // Seconds a tag tap takes to bring the camera there.
    static constexpr float kJumpSeconds = 1.0f;
    // A tag further right than the hidden place by more than this counts as showing.
    static constexpr float kShowingMargin = 1.0f;

    // The scene's tags, set while they live.
    static QuickJumpController* instance;

    QuickJumpController();
    ~QuickJumpController() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void OnDestroy() override;

    // Every money notice: what the player can afford now.
    void CheckMoney(double money);
    void CheckParking(double money);
    // Free gems and new shops; also after a rescan and after the free gems are taken.
    void CheckOffice();
    // The fee booth (0) or the vending machine (1) has money ready, or no longer.
    void SetMoneyState(int id, bool isOk);
    // Slides the showing office and money tags under the parking tag, one row each.
    void Restack();

    void OnParkingTagClick();
    void OnOfficeTagClick();
    void OnMoneyTagClick();

    RectTransform* parkingTag = nullptr;
    RectTransform* officeTag = nullptr;
    RectTransform* moneyTag = nullptr;
    std::vector<Image*> officeIcon;
    std::vector<std::string> img_icon;
    std::vector<RectTransform*> tags;
    std::array<bool, 2> haveMoneyGet{false, false};
    std::array<int, 2> officeState{-1, -1};
    std::array<float, 3> tagPosX{-335.0f, -190.0f, -73.0f};
    float deltaTime = 0.5f;
    float deltaY = 140.0f;

private:
    enum Place { kHidden = 0, kOneItem = 1, kTwoItems = 2 };

    // Slides `tag` to `x` unless it stands there or is already on its way; false when it did nothing.
    bool SlideTo(RectTransform* tag, float x, bool restackAtEnd);
    void RestackAfter(float seconds);
    void ListenToTap(RectTransform* tag, void (QuickJumpController::*handler)());

    // Where each tag's running slide ends.
    std::map<const RectTransform*, float> _slideEnd;
};
