/*
 * Event listeners are changed while an event runs, and once by letting their owner die, to pin
 * down who is still called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace {

TEST(UiEventTest, ListenersRemovedWhileItRunsAreNotCalledAndNewOnesWaitForTheNextRun) {
    UiEvent<int> event;
    std::vector<int> heard;
    UiEvent<int>::ListenerId second = 0;
    event.AddListener([&](int value) {
        heard.push_back(value);
        // In the second run this id is already gone, so removing a listener twice has to be
        // harmless.
        event.RemoveListener(second);
        event.AddListener([&](int later) { heard.push_back(100 + later); });
    });
    second = event.AddListener([&](int value) { heard.push_back(-value); });

    event.Invoke(1);
    EXPECT_EQ(heard, std::vector<int>{1});
    event.Invoke(2);
    // The listener added by the first run hears the second; the one added by the second does not.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 102}));
}

TEST(UiEventTest, ALinkedListenerGoesQuietWithItsOwner) {
    UiEvent<> event;
    int calls = 0;
    auto owner = std::make_shared<const bool>(true);
    event.AddListener([&] { ++calls; }, owner);
    event.Invoke();
    // The event must not keep the owner alive: this drops the last reference, and the next run
    // skips the listener and no longer counts it.
    owner.reset();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0);
}

} // namespace
