#pragma once

#include <string_view>

#include "platform/Math.h"
#include "ui/MarketMenu.h"

class CanvasGroup;
class Label;
class MarketSlider;
class ScrollRect;

// The earnings power-up explained: income multiplied for a while, each video adding more time up to a
// cap, and the time left counting down while the menu is open. Below, the list of the market's boosts,
// each item named by its id, so that a tip can open the menu on the boost it points at.
//
// Template fields: those of MarketMenu; refs "_descriptionLabel", "_maxDurationLabel", "_timeLeftLabel"
// (Labels), "_watchMoreButton", "_headerArea", "_bodyArea" (CanvasGroups), "scroll" (a ScrollRect),
// "_timeLeftBar" (a MarketSlider); colours "_barColorFilled", "_barColorEmpty", "_textColor".
class MultiplyEarningsMenu : public MarketMenu {
public:
    // The rewarded video's placement.
    static constexpr const char* kVideoId = "C";

    Label* _descriptionLabel = nullptr;
    Label* _maxDurationLabel = nullptr;
    Label* _timeLeftLabel = nullptr;
    CanvasGroup* _watchMoreButton = nullptr;
    CanvasGroup* _headerArea = nullptr;
    CanvasGroup* _bodyArea = nullptr;
    ScrollRect* scroll = nullptr;
    MarketSlider* _timeLeftBar = nullptr;
    Color _barColorFilled{0.32f, 0.72f, 0.53f, 1.0f};
    Color _barColorEmpty{1.0f};
    Color _textColor{0.54f, 0.5f, 0.54f, 1.0f};

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

    // The colours, then the texts as on every showing.
    void InitializeInternal() override;
    // The description and the cap, in the current language; the watch button shows.
    void GetFocus() override;
    // Asks for the video; its completion adds one video's time to the power-up.
    void OnWatchMoreButtonClick();
    // Scrolls the list so that item `id` is at its top (or the list at its end); an unknown id moves nothing.
    void ScrollToItem(std::string_view id);

protected:
    Sequence& ShowAnimatedInternal(float duration) override;
    Sequence& HideAnimatedInternal(float duration) override;
    void SubscribeToEventsInternal() override {}
    void UnSubscribeToEventsInternal() override {}

private:
    void RefreshTimeLeft();

    int _shownSecondsLeft = -1;
};
