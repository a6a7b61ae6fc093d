/*
 * Checks how queued taps are spread over frames: a component in the scene notes the pointer phases
 * it sees at each update, and the test compares that journal with the expected frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"

namespace {

// What each frame's input held, as the interface's event system would see it.
class PointerJournal : public Component {
public:
    std::vector<std::vector<PointerEvent::Phase>> frames;
    void Update(float) override {
        std::vector<PointerEvent::Phase> phases;
        for (const PointerEvent& event : Engine::Current().input().pointers)
            phases.push_back(event.phase);
        // Frames without input are noted as empty lists, so gaps show up too.
        frames.push_back(phases);
    }
};

class QueuedTapTest : public EngineFixture {};

} // namespace

TEST_F(QueuedTapTest, ATapIsADownAndAnUpOnTwoFramesAndTwoTapsNeverShareAFrame) {
    auto* journal = engine->scene().CreateObject("journal")->AddComponent<PointerJournal>();
    Frames(1);
    journal->frames.clear();
    engine->QueueTap(Vector2(10.0f, 20.0f));
    engine->QueueTap(Vector2(30.0f, 40.0f), 1);
    // Two taps take four frames; the fifth shows that nothing is left over.
    Frames(5);
    using Phase = PointerEvent::Phase;
    const std::vector<std::vector<Phase>> expected{
        {Phase::Down}, {Phase::Up}, {Phase::Down}, {Phase::Up}, {}};
    EXPECT_EQ(journal->frames, expected);
}
