#pragma once

#include <deque>
#include <string>
#include <utility>

#include "platform/Component.h"

class Button;
class GameObject;
class Image;
class Label;

// What a phone would show for the host's requests, drawn by the interface toolkit on a
// canvas of its own above every menu: a rewarded video that pays only when watched to the
// end, the store's confirmation of a gem pack, the banner strip and the rating prompt. The
// answers go, as a phone's would, to the bridge object by message.
class HostOverlay : public Component {
public:
    // Above every menu of the game, whose canvases stay in the tens.
    static constexpr int kSortOrder = 1000;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr int kStars = 5;

    // Where the answers go (the name the bridge gave with "InitSDK").
    std::string bridgeObject;

    void Awake() override;
    void Update(float deltaTime) override;

    // Starts the video; watched to the end it sends `callbackMethod`. A request while one
    // plays joins it and takes its callback, as the bridge keeps only the last one.
    void ShowRewardVideo(std::string callbackMethod);
    // Stops the video early: no reward.
    void CloseRewardVideo();
    // Asks the player to confirm gem pack `packId`; Buy sends `callbackMethod` naming the pack.
    // A request while a confirmation is open waits its turn, as a phone's store does.
    void ShowStore(const std::string& packId, std::string callbackMethod);
    void Buy();
    void CancelPurchase();
    void ShowBanner(const std::string& id);
    void ShowRateGame();
    // Picks a rating of 1 to kStars.
    void Rate(int stars);
    void CloseRateGame();

    bool videoShowing() const;
    float videoSecondsLeft() const { return _videoLeft; }
    bool storeShowing() const;
    bool bannerShowing() const;
    bool ratingShowing() const;
    int rating() const { return _rating; }

    // The buttons, for the player's taps and for tests that make them.
    Button* videoCloseButton() const { return _videoClose; }
    Button* buyButton() const { return _buy; }
    Button* cancelButton() const { return _cancel; }
    Button* rateCloseButton() const { return _rateClose; }
    Button* starButton(int index) const { return _starButtons[index]; }

private:
    void BuildVideo(GameObject& canvas);
    void BuildStore(GameObject& canvas);
    void BuildBanner(GameObject& canvas);
    void BuildRating(GameObject& canvas);
    void RefreshVideo();
    void Answer(const std::string& callbackMethod, const std::string& argument = {}) const;
    void ShowNextStoreRequest();

    GameObject* _video = nullptr;
    Label* _videoCountdown = nullptr;
    Image* _videoProgress = nullptr;
    Button* _videoClose = nullptr;
    std::string _videoCallback;
    float _videoLeft = 0.0f;

    GameObject* _store = nullptr;
    Label* _storeQuestion = nullptr;
    Button* _buy = nullptr;
    Button* _cancel = nullptr;
    std::string _storeCallback;
    std::string _storePack;
    // Requests made while a confirmation was open: pack and callback.
    std::deque<std::pair<std::string, std::string>> _storeQueue;

    GameObject* _banner = nullptr;
    Label* _bannerText = nullptr;

    GameObject* _rate = nullptr;
    Label* _rateQuestion = nullptr;
    Image* _stars[kStars] = {};
    Button* _starButtons[kStars] = {};
    Button* _rateClose = nullptr;
    int _rating = 0;
};
