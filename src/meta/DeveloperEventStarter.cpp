/*
 * Parses a comma-separated list of event kinds and starts them after a delay. The whole list is
 * checked before anything is scheduled, so "1,7" starts nothing.
 */
#include "meta/DeveloperEventStarter.h"

#include <sstream>
#include <vector>

#include "meta/RandomEventCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"

void DeveloperEventStarter::Schedule(Engine& engine, const std::string& kinds) {
    std::vector<int> list;
    std::stringstream items(kinds);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.size() != 1 || item[0] < '0' || item[0] > '5') {
            Log::Warning(kVariable, ": \"", kinds, "\" is not a list of event kinds 0 to 5");
            return;
        }
        list.push_back(item[0] - '0');
    }
    // The list is captured by value because the callback runs after this function has returned.
    // The controller is looked up only then, and without one nothing happens.
    engine.scheduler().DelayedCall(kDelay, [list] {
        RandomEventCtrl* events = RandomEventCtrl::Current();
        if (!events) return;
        for (int kind : list)
            events->StartEvent(kind);
        events->ShowContent();
    });
}
