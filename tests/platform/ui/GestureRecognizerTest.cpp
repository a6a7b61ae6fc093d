/*
 * Feeds scripted pointer events to a gesture recogniser and compares the gestures it raises, in
 * order, with the expected list. Events go in between the start and the end of a frame, so holding
 * time and speed follow from the number of frames played, not from a real clock. A journal listens
 * to the recogniser's events and keeps names and data for the checks. The last tests send pointers
 * through the UI event system instead, to show which touches the interface keeps from the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"

namespace {

using Phase = PointerEvent::Phase;
constexpr float kFrame = 1.0f / 60.0f;

// Records every gesture a recogniser raises, by name, with the gesture itself.
struct GestureJournal {
    explicit GestureJournal(GestureRecognizer& recognizer) {
        Listen(recognizer.onSimpleTap, "tap");
        Listen(recognizer.onLongTapStart, "longTapStart");
        Listen(recognizer.onLongTapEnd, "longTapEnd");
        Listen(recognizer.onSwipeStart, "swipeStart");
        Listen(recognizer.onSwipe, "swipe");
        Listen(recognizer.onSwipeEnd, "swipeEnd");
        Listen(recognizer.onPinch, "pinch");
        Listen(recognizer.onPinchIn, "pinchIn");
        Listen(recognizer.onPinchOut, "pinchOut");
        Listen(recognizer.onPinchEnd, "pinchEnd");
    }
    void Listen(UiEvent<const Gesture&>& event, std::string name) {
        // The listener holds the journal's address, so a journal must stay where it was built for
        // as long as the recogniser can raise events. Both lists grow together, which keeps a name
        // and its gesture at the same index.
        event.AddListener([this, name](const Gesture& gesture) {
            names.push_back(name);
            gestures.push_back(gesture);
        });
    }
    const Gesture& Last(const std::string& name) const {
        // Searches from the newest entry back; testing i before lowering it keeps the unsigned
        // index from wrapping, even when nothing was recorded. The returned reference points into
        // the vector, so it may dangle once another gesture is recorded.
        for (size_t i = names.size(); i-- > 0;) {
            if (names[i] == name) return gestures[i];
        }
        throw std::runtime_error("no " + name);
    }

    std::vector<std::string> names;
    std::vector<Gesture> gestures;
};

// One step of a synthetic finger script: an event for a finger, or a pause.
struct Step {
    enum class Kind { Down, Move, Up, Cancel, Wait };
    Kind kind;
    int finger = 0;
    Vector2 position{0.0f};
    float seconds = 0.0f;
};

Step Down(int finger, float x, float y) {
    return {Step::Kind::Down, finger, Vector2(x, y)};
}
Step Move(int finger, float x, float y) {
    return {Step::Kind::Move, finger, Vector2(x, y)};
}
Step Up(int finger, float x, float y) {
    return {Step::Kind::Up, finger, Vector2(x, y)};
}
Step Wait(float seconds) {
    return {Step::Kind::Wait, 0, Vector2(0.0f), seconds};
}

class GestureRecognizerTest : public ::testing::Test {
protected:
    // Each event arrives in a frame of its own; waits run empty frames.
    void Play(const std::vector<Step>& script) {
        for (const Step& step : script) {
            if (step.kind == Step::Kind::Wait) {
                // Adding a half rounds to the nearest whole frame: 0.1 seconds is 6 frames and 0.6
                // seconds is 36.
                for (int frame = 0; frame < static_cast<int>(step.seconds / kFrame + 0.5f); ++frame)
                    Frame({});
                continue;
            }
            const Phase phase = step.kind == Step::Kind::Down   ? Phase::Down
                                : step.kind == Step::Kind::Move ? Phase::Move
                                : step.kind == Step::Kind::Up   ? Phase::Up
                                                                : Phase::Cancel;
            Frame({PointerEvent{step.finger, phase, step.position}});
        }
    }
    void Frame(const std::vector<PointerEvent>& events, bool overInterface = false) {
        // The recogniser gets the frame's length first, then its events, then the end of the
        // frame. An empty list still lets time pass, which is how a resting finger becomes a long
        // tap.
        recognizer.BeginFrame(kFrame);
        for (const auto& event : events)
            recognizer.Feed(event, overInterface);
        recognizer.EndFrame();
    }

    // Must be declared before the journal, whose initialiser subscribes to it.
    GestureRecognizer recognizer;
    GestureJournal journal{recognizer};
};

struct OneFingerCase {
    const char* name;
    std::vector<Step> script;
    std::vector<std::string> gestures;
};

class OneFinger : public GestureRecognizerTest, public ::testing::WithParamInterface<OneFingerCase> {};

TEST_P(OneFinger, IsRecognisedByHowLongAndHowFarItMoves) {
    Play(GetParam().script);
    EXPECT_EQ(journal.names, GetParam().gestures);
}

// The scripts bracket the limits: 0.4 seconds is still a tap and 0.6 a long tap; a wobble of (10,
// 8), about 12.8 pixels, is still a tap, while 20 pixels starts a swipe. The move that starts a
// swipe raises swipeStart alone, so three moves give one start and two swipes. Dragging after a
// hold closes the long tap before the swipe opens. Each name becomes part of a test name, so it
// must be unique.
INSTANTIATE_TEST_SUITE_P(
    Scripts, OneFinger,
    ::testing::Values(
        OneFingerCase{"QuickTap", {Down(0, 100, 100), Wait(0.1f), Up(0, 100, 100)}, {"tap"}},
        OneFingerCase{"TapThatWobbles", {Down(0, 100, 100), Move(0, 110, 108), Up(0, 110, 108)}, {"tap"}},
        OneFingerCase{"CancelledTap", {Down(0, 100, 100), {Step::Kind::Cancel, 0, Vector2(100.0f)}}, {}},
        OneFingerCase{
            "Hold", {Down(0, 100, 100), Wait(0.6f), Up(0, 100, 100)}, {"longTapStart", "longTapEnd"}},
        OneFingerCase{"HoldJustShort", {Down(0, 100, 100), Wait(0.4f), Up(0, 100, 100)}, {"tap"}},
        OneFingerCase{
            "Swipe",
            {Down(0, 100, 100), Move(0, 120, 100), Move(0, 140, 100), Move(0, 160, 100), Up(0, 160, 100)},
            {"swipeStart", "swipe", "swipe", "swipeEnd"}},
        OneFingerCase{"HoldThenDrag",
                      {Down(0, 100, 100), Wait(0.6f), Move(0, 130, 100), Move(0, 160, 100), Up(0, 160, 100)},
                      {"longTapStart", "longTapEnd", "swipeStart", "swipe", "swipeEnd"}}),
    [](const ::testing::TestParamInfo<OneFingerCase>& info) { return info.param.name; });

TEST_F(GestureRecognizerTest, ASwipeReportsItsMovesAndItsSpeedAtTheEnd) {
    Play({Down(0, 100, 500)});
    for (int i = 1; i <= 10; ++i)
        Play({Move(0, 100.0f + 10.0f * i, 500.0f - 5.0f * i)});
    Play({Up(0, 200, 450)});

    const Gesture& start = journal.Last("swipeStart");
    EXPECT_EQ(start.startPosition, Vector2(100.0f, 500.0f));
    // The first move covers about 11 pixels, too few to start; the second brings it to about 22,
    // and the start reports everything since the finger went down, so no movement is lost.
    EXPECT_EQ(start.delta, Vector2(20.0f, -10.0f));
    EXPECT_EQ(journal.Last("swipe").delta, Vector2(10.0f, -5.0f));
    const Gesture& end = journal.Last("swipeEnd");
    // 10 pixels a frame at 60 frames a second is 600, and -5 is -300. The frame that lifts the
    // finger brings no movement, yet does not lower the speed.
    EXPECT_NEAR(end.velocity.x, 600.0f, 1.0f);
    EXPECT_NEAR(end.velocity.y, -300.0f, 1.0f);

    // A finger that comes to rest before it is lifted leaves nothing to glide on.
    Play({Down(0, 100, 500), Move(0, 200, 500), Wait(0.3f), Up(0, 200, 500)});
    EXPECT_EQ(journal.Last("swipeEnd").velocity, Vector2(0.0f));
}

TEST_F(GestureRecognizerTest, TwoFingersPinchInAndOut) {
    Play({Down(0, 400, 500), Down(1, 600, 500)});
    ASSERT_EQ(journal.names, std::vector<std::string>{});

    // The gap shrinks from 200 to 150 pixels, so pinchIn reports 50, a positive amount whose
    // direction lies in the event's name. The position is midway between the fingers, (550 + 400)
    // / 2 = 475. The next move widens the gap to 230, hence 80 outwards.
    Play({Move(1, 550, 500)});
    EXPECT_EQ(journal.names, (std::vector<std::string>{"pinch", "pinchIn"}));
    EXPECT_FLOAT_EQ(journal.Last("pinchIn").pinchDelta, 50.0f);
    EXPECT_EQ(journal.Last("pinchIn").position, Vector2(475.0f, 500.0f));

    Play({Move(0, 320, 500)});
    EXPECT_EQ(journal.names.back(), "pinchOut");
    EXPECT_FLOAT_EQ(journal.Last("pinchOut").pinchDelta, 80.0f);
    EXPECT_EQ(journal.Last("pinch").touchCount, 2);

    // The finger left behind neither taps nor long-taps, but can still swipe.
    Play({Up(1, 550, 500), Wait(0.6f), Move(0, 330, 500)});
    EXPECT_EQ(journal.names.back(), "pinchEnd");
    // The earlier move to 330 was only 10 pixels from where the finger stood when the pinch ended;
    // 380 is 60 away and starts the swipe.
    Play({Move(0, 380, 500), Up(0, 380, 500)});
    EXPECT_EQ(journal.names, (std::vector<std::string>{"pinch", "pinchIn", "pinch", "pinchOut", "pinchEnd",
                                                       "swipeStart", "swipeEnd"}));
}

TEST_F(GestureRecognizerTest, ASecondFingerEndsASwipeWithoutAGlide) {
    Play({Down(0, 100, 100), Move(0, 200, 100), Move(0, 300, 100), Down(1, 300, 400)});
    EXPECT_EQ(journal.names, (std::vector<std::string>{"swipeStart", "swipe", "swipeEnd"}));
    // The finger was moving 100 pixels a frame, so zero here is a deliberate result of the
    // interruption, not of a finger at rest.
    EXPECT_EQ(journal.Last("swipeEnd").velocity, Vector2(0.0f));

    // A third finger during the pinch is ignored.
    Play({Down(2, 700, 700), Move(2, 800, 800), Up(2, 800, 800), Up(0, 300, 100), Up(1, 300, 400)});
    // Lifting finger 0 ends the pinch, even though neither finger moved to raise one; lifting
    // finger 1 afterwards adds no tap.
    EXPECT_EQ(journal.names, (std::vector<std::string>{"swipeStart", "swipe", "swipeEnd", "pinchEnd"}));
}

TEST_F(GestureRecognizerTest, TheWheelZoomsInPinchSteps) {
    recognizer.BeginFrame(kFrame);
    // Each accepted wheel call is a whole pinch of its own, closed by pinchEnd. A positive amount
    // opens, a negative one closes, and the third call, over the interface, raises nothing.
    recognizer.FeedWheel(2.0f, Vector2(300.0f, 400.0f), false);
    recognizer.FeedWheel(-1.0f, Vector2(300.0f, 400.0f), false);
    recognizer.FeedWheel(3.0f, Vector2(300.0f, 400.0f), true);
    recognizer.EndFrame();

    EXPECT_EQ(journal.names,
              (std::vector<std::string>{"pinch", "pinchOut", "pinchEnd", "pinch", "pinchIn", "pinchEnd"}));
    EXPECT_FLOAT_EQ(journal.gestures[1].pinchDelta, 2.0f * GestureRecognizer::kWheelStepPixels);
    EXPECT_EQ(journal.gestures[1].position, Vector2(300.0f, 400.0f));
}

TEST_F(GestureRecognizerTest, AFingerDownOverTheInterfaceMakesNoGestures) {
    Frame({PointerEvent{0, Phase::Down, Vector2(100.0f)}}, true);
    Frame({PointerEvent{1, Phase::Down, Vector2(500.0f)}});
    // This move is not flagged as over the interface, but the finger stays excluded: where it went
    // down decides for the whole touch.
    Frame({PointerEvent{0, Phase::Move, Vector2(300.0f)}});

    const std::vector<Touch> touches = recognizer.touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(touches[0].beganOverInterface);
    EXPECT_TRUE(touches[0].moved);
    EXPECT_FALSE(touches[1].beganOverInterface);
    EXPECT_FALSE(touches[1].moved);

    Frame({PointerEvent{0, Phase::Up, Vector2(300.0f)}, PointerEvent{1, Phase::Up, Vector2(500.0f)}});
    // The world finger alone made a tap; the interface finger neither swiped nor made a pinch.
    EXPECT_EQ(journal.names, std::vector<std::string>{"tap"});
}

// The event system in front of the recogniser: the interface takes what lands on it.
class WorldGestures : public UiFixture {
protected:
    WorldGestures() {
        GameObject* canvas = MakeCanvas("Canvas");
        panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(1080.0f, 300.0f));
        panel->AddComponent<Image>();
        auto* close = MakeElement(panel, "Close", Vector2(0.0f), Vector2(100.0f))->AddComponent<Button>();
        close->gameObject()->AddComponent<Image>();
        close->onClick.AddListener([this] { panel->SetActive(false); });
    }

    GameObject* panel = nullptr;
    GestureJournal journal{UIEventSystem::gestures()};
};

TEST_F(WorldGestures, ASwipeThatStartsOnTheInterfaceNeverMovesTheWorld) {
    const Vector2 onPanel(500.0f, 1800.0f);
    Pointer(0, Phase::Down, onPanel);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        // The first step, to y 1600, already leaves the panel, which covers y 1620 to 1920 on the
        // 1920 pixel high screen. The touch still belongs to the interface.
        Pointer(0, Phase::Move, onPanel - Vector2(0.0f, 200.0f * i));
        Frames(1);
    }
    Pointer(0, Phase::Up, onPanel - Vector2(0.0f, 1000.0f));
    Frames(1);
    EXPECT_EQ(journal.names, std::vector<std::string>{});

    Pointer(0, Phase::Down, Vector2(500.0f, 800.0f));
    Frames(1);
    Pointer(0, Phase::Move, Vector2(500.0f, 1800.0f));
    Frames(1);
    Pointer(0, Phase::Up, Vector2(500.0f, 1800.0f));
    Frames(1);
    EXPECT_EQ(journal.names, (std::vector<std::string>{"swipeStart", "swipeEnd"}));
}

TEST_F(WorldGestures, AButtonThatHidesItsPanelDoesNotTapTheWorldBehindIt) {
    const Vector2 onClose(50.0f, 1870.0f);
    // Both events wait for the same frame, and the click hides the panel during it. The release
    // must still count as the interface's, although a check at that point afterwards finds no
    // interface there.
    Pointer(0, Phase::Down, onClose);
    Pointer(0, Phase::Up, onClose);
    Frames(1);

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(events->ClickInUI(onClose));
    EXPECT_EQ(journal.names, std::vector<std::string>{});

    Tap(onClose);
    EXPECT_EQ(journal.names, std::vector<std::string>{"tap"});
}

} // namespace
