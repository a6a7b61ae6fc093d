#pragma once

#include <string>

#include "platform/Component.h"

class GameObject;
class Label;

// A timed reward's panel: a video button that buys the boost, turning into a countdown while the boost works.
// The boost's end time lives in the game's cooldown record, so it keeps working while the game is closed and
// the panel shows it at once after a restart. While the boost works the button stays hidden: a second video
// cannot be started before the expiry.
//
// Template fields: "videoBtn" (ref to the button's object, a MarketButton), "countDown" (ref to a Label),
// optionally "duration" (ref to a Label on the button: how long the boost works).
class VideoADView : public Component {
public:
    GameObject* videoBtn = nullptr;
    Label* countDown = nullptr;
    Label* duration = nullptr;
    // Seconds the boost works once bought.
    int cdTime = 0;
    // The rewarded video's placement.
    std::string vAdId;
    float timeCount = 0.0f;
    // The boost works and the countdown shows.
    bool incd = false;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;

    // Sets cdTime and vAdId.
    virtual void InitData() {}
    // The boost works now.
    virtual bool InEffect() const { return false; }
    // The countdown label for the time left.
    virtual void CalculateTimeText() {}
    // Grants the boost.
    virtual void GetReward() {}

    // The button or the countdown, whichever the boost's state asks for.
    void Refresh();
    // Asks for the video; its completion grants the boost and starts the countdown.
    void OnClickVideo();

protected:
    // Sets cdTime and vAdId.
    void SetData(int seconds, const char* videoId);
    // The game clock.
    static int Now();
    // Seconds from now until `expiry`, never below 0.
    static int SecondsUntil(int expiry);
    // `seconds` as this panel writes a countdown.
    virtual std::string TimeText(int seconds) const;
    void SetCountDown(const std::string& text);
    // A reward's progress reports and the save that keeps it.
    static void ReportAchievement(int id);
    static void SaveGame();

private:
    void OnVideoComplete();
};
