#include "simulation/TaskQueue.h"

#include "platform/Engine.h"

TaskQueue& TaskQueue::Instance() {
    return Engine::Current().Shared<TaskQueue>();
}

void TaskQueue::SetTask(const std::string& key, std::function<void()> ac) {
    tasks[key].push_back(std::move(ac));
}

void TaskQueue::RunTask(const std::string& key) {
    auto found = tasks.find(key);
    if (found == tasks.end()) return;
    // A std::map keeps this queue in place while a task adds queues of other keys.
    auto& queue = found->second;
    while (!queue.empty()) {
        auto action = std::move(queue.front());
        queue.pop_front();
        if (action) action();
    }
}
