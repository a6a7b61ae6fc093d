/*
 * Draws the host's screens and sends the outcome of a video or a purchase back to the game by
 * message. Awake builds all four screens once and hides them; from then on the active flag of each
 * root object is the state that the guards read. Awake must therefore have run before a Show call,
 * which writes through the pointers it set. Update counts the video down, while button taps reach
 * the same public methods that other callers use. Answer is the one way out, and closing a video
 * or cancelling a purchase never gets there.
 */
#include "platform/HostOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/BannerSpace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostOverlayTexts.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace {

// Layout in the interface's reference units (1080 × 1920, y up, from the parent's centre).
const Color kVideoBackdrop{0.02f, 0.02f, 0.05f, 0.94f};
const Color kDialogBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kInk{0.2f, 0.15f, 0.22f, 1.0f};
const Color kQuiet{0.55f, 0.55f, 0.6f, 1.0f};
const Color kWhite{1.0f};

constexpr float kTitleSize = 56.0f;
constexpr float kTextSize = 42.0f;
constexpr float kNoteSize = 30.0f;
constexpr float kCaptionSize = 46.0f;

const Vector2 kCentre{0.5f};
const Vector2 kLowerLeft{0.0f};
const Vector2 kUpperRight{1.0f};

constexpr const char* kPanelSprite = "panel";
constexpr const char* kDarkPanelSprite = "panel_dark";
constexpr const char* kVideoSprite = "icon_video";
constexpr const char* kCloseSprite = "icon_close";
constexpr const char* kBarSprite = "bar_background";
constexpr const char* kBarFillSprite = "bar_fill";
constexpr const char* kGemsSprite = "img_gems";
constexpr const char* kBuySprite = "button_green";
constexpr const char* kCancelSprite = "button_gray";
constexpr const char* kAdTagSprite = "button_yellow";
constexpr const char* kStarSprite = "icon_quality";
constexpr const char* kEmptyStarSprite = "icon_quality_base";
constexpr const char* kAdTag = "AD";

// Used twice: as the height of the strip and as the space ShowBanner reports for it, so the two
// cannot drift apart.
constexpr float kBannerHeight = 150.0f;
// Every tap target is at least a thumb wide (about 48 dp on the 1080-wide canvas).
constexpr float kStarSize = 130.0f;
// Measured from centre to centre, so it must stay above kStarSize or the tap targets overlap; 145
// against 130 leaves a gap of 15.
constexpr float kStarSpacing = 145.0f;
constexpr float kCloseSize = 130.0f;

// Fills in the first "{0}" only, and returns a pattern without one unchanged. "Buy gem pack {0}?"
// with "3" gives "Buy gem pack 3?".
std::string Format(const char* pattern, const std::string& value) {
    std::string text = pattern;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// An element whose anchors both sit at `anchor`, `position` away from it.
GameObject* Element(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = Engine::Current().scene().CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

// An element that covers its parent.
GameObject* Stretched(GameObject& parent, const char* name) {
    GameObject* object = Engine::Current().scene().CreateObject(name, &parent.transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = kLowerLeft;
    rect->anchorMax = kUpperRight;
    // The anchors already span the parent, so any size given here would be added to the parent's
    // own.
    rect->sizeDelta = Vector2(0.0f);
    return object;
}

// Returns the image so that callers can keep those that change later, such as the progress fill
// and the stars.
Image* Picture(GameObject* object, const char* sprite, Color color = kWhite) {
    auto* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

Label* Text(GameObject* object, const std::string& text, float size, Color color) {
    auto* label = object->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = UiText::Align::Center;
    label->wrap = true;
    return label;
}

Button* CaptionedButton(GameObject& parent, const char* name, const char* sprite, Vector2 position,
                        Vector2 size, const char* caption) {
    GameObject* object = Element(parent, name, kCentre, position, size);
    Picture(object, sprite);
    auto* button = object->AddComponent<Button>();
    // The caption is a child stretched over the button, so it follows the button's size; a null
    // caption leaves the button with its picture alone.
    if (caption) Text(Stretched(*object, "Caption"), caption, kCaptionSize, kWhite);
    return button;
}

// The close button in the upper right corner of `parent`.
Button* CloseButton(GameObject& parent, Vector2 position) {
    GameObject* close = Element(parent, "Close", kUpperRight, position, {kCloseSize, kCloseSize});
    Picture(close, kCloseSprite);
    return close->AddComponent<Button>();
}

// The centred panel of a dialog that dims the screen behind it.
GameObject* DialogPanel(GameObject& dialog, Vector2 size) {
    Picture(&dialog, "", kDialogBackdrop);
    GameObject* panel = Element(dialog, "Panel", kCentre, {0.0f, 0.0f}, size);
    Picture(panel, kPanelSprite);
    return panel;
}

} // namespace

void HostOverlay::Awake() {
    GameObject& self = *gameObject();
    self.AddComponent<Canvas>()->sortOrder = kSortOrder;
    BuildBanner(self);
    BuildVideo(self);
    BuildStore(self);
    BuildRating(self);
}

void HostOverlay::BuildVideo(GameObject& canvas) {
    _video = Stretched(canvas, "RewardVideo");
    Picture(_video, "", kVideoBackdrop);
    Text(Element(*_video, "Title", kCentre, {0.0f, 700.0f}, {900.0f, 90.0f}), HostOverlayTexts::kVideoTitle,
         kTitleSize, kWhite);
    GameObject* screen = Element(*_video, "Screen", kCentre, {0.0f, 150.0f}, {900.0f, 560.0f});
    Picture(screen, kDarkPanelSprite);
    Picture(Element(*screen, "Play", kCentre, {0.0f, 0.0f}, {260.0f, 260.0f}), kVideoSprite);
    // Empty until RefreshVideo writes the seconds, which ShowRewardVideo does as soon as the
    // screen is shown.
    _videoCountdown =
        Text(Element(*_video, "Countdown", kCentre, {0.0f, -250.0f}, {900.0f, 70.0f}), "", kTextSize, kWhite);
    GameObject* bar = Element(*_video, "Progress", kCentre, {0.0f, -350.0f}, {800.0f, 56.0f});
    Picture(bar, kBarSprite);
    // The fill covers the whole bar, and RefreshVideo changes just its fillAmount, never its size.
    _videoProgress = Picture(Stretched(*bar, "Fill"), kBarFillSprite);
    Text(Element(*_video, "Hint", kCentre, {0.0f, -450.0f}, {900.0f, 60.0f}), HostOverlayTexts::kVideoHint,
         kNoteSize, kQuiet);
    _videoClose = CloseButton(*_video, {-100.0f, -100.0f});
    // The listener holds a bare `this`, so it is tied to the lifetime token, which expires when
    // this object is deleted. The other listeners in this class do the same.
    _videoClose->onClick.AddListener([this] { CloseRewardVideo(); }, gameObject()->LifetimeToken());
    _video->SetActive(false);
}

void HostOverlay::BuildStore(GameObject& canvas) {
    _store = Stretched(canvas, "StoreDialog");
    GameObject* panel = DialogPanel(*_store, {860.0f, 720.0f});
    Text(Element(*panel, "Title", kCentre, {0.0f, 260.0f}, {760.0f, 80.0f}), HostOverlayTexts::kStoreTitle,
         kTitleSize, kInk);
    Picture(Element(*panel, "Gems", kCentre, {0.0f, 110.0f}, {180.0f, 180.0f}), kGemsSprite);
    _storeQuestion =
        Text(Element(*panel, "Question", kCentre, {0.0f, -40.0f}, {760.0f, 70.0f}), "", kTextSize, kInk);
    Text(Element(*panel, "Note", kCentre, {0.0f, -110.0f}, {760.0f, 50.0f}), HostOverlayTexts::kStoreNote,
         kNoteSize, kQuiet);
    // The two buttons stand 380 apart, centre to centre, and are 330 wide, which leaves 50 between
    // them.
    _cancel = CaptionedButton(*panel, "Cancel", kCancelSprite, {-190.0f, -250.0f}, {330.0f, 130.0f},
                              HostOverlayTexts::kCancel);
    _buy = CaptionedButton(*panel, "Buy", kBuySprite, {190.0f, -250.0f}, {330.0f, 130.0f},
                           HostOverlayTexts::kBuy);
    _cancel->onClick.AddListener([this] { CancelPurchase(); }, gameObject()->LifetimeToken());
    _buy->onClick.AddListener([this] { Buy(); }, gameObject()->LifetimeToken());
    _store->SetActive(false);
}

void HostOverlay::BuildBanner(GameObject& canvas) {
    _banner = Engine::Current().scene().CreateObject("Banner", &canvas.transform());
    auto* rect = _banner->AddComponent<RectTransform>();
    // The anchors lie on the two lower corners and the pivot on the bottom edge, so the strip is
    // as wide as the canvas and grows upwards from the bottom of the screen by kBannerHeight.
    rect->anchorMin = kLowerLeft;
    rect->anchorMax = Vector2(1.0f, 0.0f);
    rect->pivot = Vector2(0.5f, 0.0f);
    rect->sizeDelta = Vector2(0.0f, kBannerHeight);
    Picture(_banner, kDarkPanelSprite);
    GameObject* tag = Element(*_banner, "Tag", Vector2(0.0f, 0.5f), {110.0f, 0.0f}, {120.0f, 76.0f});
    Picture(tag, kAdTagSprite);
    Text(Stretched(*tag, "Caption"), kAdTag, kNoteSize, kInk);
    _bannerText = Text(Stretched(*_banner, "Text"), "", kTextSize, kWhite);
    _banner->SetActive(false);
}

void HostOverlay::BuildRating(GameObject& canvas) {
    _rate = Stretched(canvas, "RateGame");
    GameObject* panel = DialogPanel(*_rate, {800.0f, 460.0f});
    Text(Element(*panel, "Title", kCentre, {0.0f, 140.0f}, {640.0f, 80.0f}), HostOverlayTexts::kRateTitle,
         kTitleSize, kInk);
    // Kept because Rate replaces the question with the thanks, and ShowRateGame has to put it
    // back.
    _rateQuestion = Text(Element(*panel, "Question", kCentre, {0.0f, 60.0f}, {700.0f, 60.0f}),
                         HostOverlayTexts::kRateQuestion, kNoteSize, kQuiet);
    for (int i = 0; i < kStars; ++i) {
        // Centres the row on the panel: for five stars the factor runs from -2 to 2, giving -290,
        // -145, 0, 145 and 290.
        const float x = (i - (kStars - 1) * 0.5f) * kStarSpacing;
        GameObject* star = Element(*panel, "Star", kCentre, {x, -80.0f}, {kStarSize, kStarSize});
        _stars[i] = Picture(star, kEmptyStarSprite);
        _starButtons[i] = star->AddComponent<Button>();
        // `i` is captured by value, as the loop variable is gone when the tap comes. Indices start
        // at 0 and ratings at 1, hence the added one.
        _starButtons[i]->onClick.AddListener([this, i] { Rate(i + 1); }, gameObject()->LifetimeToken());
    }
    _rateClose = CloseButton(*panel, {-65.0f, -65.0f});
    _rateClose->onClick.AddListener([this] { CloseRateGame(); }, gameObject()->LifetimeToken());
    _rate->SetActive(false);
}

void HostOverlay::Update(float deltaTime) {
    if (!videoShowing()) return;
    // Held at zero, so that a frame longer than the time left still ends the video: 0.01 s left
    // and a step of 0.016 s give 0.
    _videoLeft = std::max(0.0f, _videoLeft - deltaTime);
    if (_videoLeft > 0.0f) {
        RefreshVideo();
        return;
    }
    // Hidden before the answer, so that a reward handler that asks for the next video
    // finds the overlay free.
    _video->SetActive(false);
    Log::Info("Host: the video was watched to the end");
    // The callback is taken out before the message goes. Clearing it afterwards would wipe the one
    // that a handler sets by asking for the next video.
    Answer(std::exchange(_videoCallback, std::string()));
}

// The callback is replaced before the check for a running video, so a joining request takes over
// the answer without touching the clock. Asked with 2 s left, it is answered 2 s later, and the
// earlier callback is never sent.
void HostOverlay::ShowRewardVideo(std::string callbackMethod) {
    // As an ad network does, a request while a video plays gets that video: starting it over
    // would let a game that asks again every few seconds wait for its reward forever.
    _videoCallback = std::move(callbackMethod);
    if (videoShowing()) return;
    _videoLeft = kVideoSeconds;
    _video->SetActive(true);
    // Without this the screen would first show the count and bar that the previous video left
    // behind.
    RefreshVideo();
}

void HostOverlay::CloseRewardVideo() {
    if (!videoShowing()) return;
    Log::Info("Host: the video was closed with ", int(std::ceil(_videoLeft)), " s left; no reward");
    // Dropping the callback is what withholds the reward; the game gets no message about the early
    // close.
    _videoCallback.clear();
    _video->SetActive(false);
}

// Rounds up, so the count goes from 5 to 1 and does not read 0 while the video still runs. With
// 1.2 s left it says 2, and the bar is filled to 1 - 1.2 / 5 = 0.76.
void HostOverlay::RefreshVideo() {
    _videoCountdown->text =
        Format(HostOverlayTexts::kVideoCountdown, std::to_string(int(std::ceil(_videoLeft))));
    _videoProgress->fillAmount = 1.0f - _videoLeft / kVideoSeconds;
}

void HostOverlay::ShowStore(const std::string& packId, std::string callbackMethod) {
    if (storeShowing()) {
        // One confirmation per pack: asking again for a pack on screen or waiting changes nothing.
        const bool waiting = std::any_of(_storeQueue.begin(), _storeQueue.end(),
                                         [&packId](const auto& request) { return request.first == packId; });
        // A repeated request is dropped along with its callback, so the earlier one stays in
        // force. With pack 1 on screen, asking for 2, 1 and 2 again queues pack 2 once.
        if (packId != _storePack && !waiting) _storeQueue.emplace_back(packId, std::move(callbackMethod));
        return;
    }
    _storePack = packId;
    _storeCallback = std::move(callbackMethod);
    _storeQuestion->text = Format(HostOverlayTexts::kStoreQuestion, packId);
    _store->SetActive(true);
}

void HostOverlay::Buy() {
    if (!storeShowing()) return;
    // Hidden before the answer, so that a handler asking for another pack gets the dialog at once
    // instead of joining the queue.
    _store->SetActive(false);
    Log::Info("Host: gem pack ", _storePack, " bought");
    // Emptied before sending for the same reason as the video's callback: the handler may store a
    // new one through ShowStore.
    Answer(std::exchange(_storeCallback, std::string()), _storePack);
    ShowNextStoreRequest();
}

void HostOverlay::CancelPurchase() {
    if (!storeShowing()) return;
    Log::Info("Host: the purchase of gem pack ", _storePack, " was cancelled");
    // The game hears nothing of a cancelled purchase; the next waiting request, if there is one,
    // takes over the dialog.
    _storeCallback.clear();
    _store->SetActive(false);
    ShowNextStoreRequest();
}

void HostOverlay::ShowNextStoreRequest() {
    // The dialog can be open here if the handler of Buy's answer asked for a pack. The queue then
    // waits until that dialog is closed.
    if (_storeQueue.empty() || storeShowing()) return;
    // Moved into locals first, because pop_front destroys the pair and ShowStore takes the pack by
    // reference. Requests leave in the order they came.
    auto [packId, callbackMethod] = std::move(_storeQueue.front());
    _storeQueue.pop_front();
    ShowStore(packId, std::move(callbackMethod));
}

// A second call while the banner is up just changes its text.
void HostOverlay::ShowBanner(const std::string& id) {
    _bannerText->text = Format(HostOverlayTexts::kBanner, id);
    _banner->SetActive(true);
    // Shared through the engine, so that code outside this class can read it; the value is in the
    // layout's reference units, not in pixels.
    Engine::Current().Shared<BannerSpace>().height = kBannerHeight;
}

// The prompt is reused, so the rating, stars and text of the last showing are reset first.
void HostOverlay::ShowRateGame() {
    _rating = 0;
    for (Image* star : _stars)
        star->sprite = kEmptyStarSprite;
    _rateQuestion->text = HostOverlayTexts::kRateQuestion;
    _rate->SetActive(true);
}

void HostOverlay::Rate(int stars) {
    if (!ratingShowing()) return;
    // Clamped because callers other than the star buttons may pass any number: 0 counts as 1 and 9
    // as 5.
    _rating = std::clamp(stars, 1, kStars);
    // A rating of 3 fills indices 0 to 2 and empties 3 and 4, so a lower second choice also takes
    // stars back. The prompt stays open until it is closed.
    for (int i = 0; i < kStars; ++i)
        _stars[i]->sprite = i < _rating ? kStarSprite : kEmptyStarSprite;
    _rateQuestion->text = HostOverlayTexts::kRateThanks;
    Log::Info("Host: the game was rated ", _rating, " of ", kStars);
}

void HostOverlay::CloseRateGame() {
    if (ratingShowing()) _rate->SetActive(false);
}

// The pointer is null until Awake has run, which counts as not showing. Only the screen's own flag
// is read, so an inactive parent does not alter the result. The three below work alike.
bool HostOverlay::videoShowing() const {
    return _video && _video->activeSelf();
}
bool HostOverlay::storeShowing() const {
    return _store && _store->activeSelf();
}
bool HostOverlay::bannerShowing() const {
    return _banner && _banner->activeSelf();
}
bool HostOverlay::ratingShowing() const {
    return _rate && _rate->activeSelf();
}

// An empty method name means that nobody waits for an answer. The object's name is read at the
// moment of sending, so a change to bridgeObject also applies to requests already open. If the
// message finds no taker, that is logged and not retried.
void HostOverlay::Answer(const std::string& callbackMethod, const std::string& argument) const {
    if (callbackMethod.empty()) return;
    if (!Engine::Current().SendMessage(bridgeObject, callbackMethod, argument))
        Log::Warning("Host: nothing named \"", bridgeObject, "\" took ", callbackMethod);
}
