#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "ui/FinancialAidModel.h"

class GameObject;
class Image;
class Label;
class MarketButton;

// One row of the financial aid menu: what the offer pays and its button, gems or video. A video row
// shows the cooldown that all video offers share, counting down once a second, and turns available again
// when it is over. A reward is paid once per purchase (a gem payment, or a completed video).
//
// Template fields: refs "info", "timeNum_text", "gemsNum_label", "countdown" (Labels), "gemsBtn",
// "videoBtn" (MarketButtons), "gemBtnBG", "videoBtnBG" (Images), "videoBtnView" (an object).
class FinancialAidItem : public Component {
public:
    // The rewarded video's placement.
    static constexpr const char* kVideoId = "D";
    // The achievements' index of aid taken for a video.
    static constexpr int kVideoAchievement = 15;

    Label* info = nullptr;
    Label* timeNum_text = nullptr;
    MarketButton* gemsBtn = nullptr;
    Image* gemBtnBG = nullptr;
    Label* gemsNum_label = nullptr;
    MarketButton* videoBtn = nullptr;
    Image* videoBtnBG = nullptr;
    GameObject* videoBtnView = nullptr;
    Label* countdown = nullptr;
    // Refreshes every row of the menu.
    std::function<void()> refreshCallback;
    FinancialAidModel faData;
    // The shared video cooldown runs.
    bool incd = false;
    float timeCount = 0.0f;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

    // The row's offer, and how it refreshes every row after a purchase.
    void SetData(const FinancialAidModel& model, std::function<void()> refreshAll);
    // Shows the offer's button, its price or cooldown, and what it pays.
    void Refresh();
    // The click of both buttons: pays gems or asks for the video, when the offer is available now.
    void ClickGetRaward();
    // The video's reward: the income, the cooldown from the click, the achievement.
    void OnVideoComplete(int clickTime);

    // "2h" for whole hours, else "90m".
    static std::string DurationText(int minutes);

private:
    void ShowCooldown(int secondsLeft);
    void ShowAvailable();
    // Credits `timeOfIncome` minutes of the income rate of now, saves and plays the money burst.
    void PayIncome();
};
