#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// Work that waits for a named moment. The game uses "BACKMENU": what a menu button
// starts (a new shop, a bigger lot) runs when the player closes the menu, so that the
// camera move and the build effect are seen.
class TaskQueue {
public:
    // The key whose tasks run when the current menu closes.
    static constexpr std::string_view kBackMenu = "BACKMENU";

    // The shared queue of this run, created on the first call.
    static TaskQueue& Instance();

    void SetTask(const std::string& key, std::function<void()> ac);
    // Runs and removes every task queued under `key`, oldest first; a task that queues
    // another under the same key has it run in the same call.
    void RunTask(const std::string& key);

    std::map<std::string, std::deque<std::function<void()>>, std::less<>> tasks;
};
