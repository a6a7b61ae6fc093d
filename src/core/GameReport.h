#pragma once

#include <string>

#include "platform/JsonSystem.h"

class Engine;

// The JSON report a run writes at exit (--report): how long it ran and where the game
// stands, and with the built-in player its timeline (money each minute, every purchase).
// Tools and the regression test read it.
class GameReport {
public:
    // The report of the run `engine` has made so far, which took `wallSeconds` of real time.
    static Json Build(Engine& engine, double wallSeconds);
    // The figures a long run watches for growth, taken once per game hour: the hour, wall
    // time, resident memory, objects in the world and in the pools, cars on their way and
    // customers alive.
    static Json Hourly(Engine& engine, double wallSeconds);
    // Writes the report; false when the file cannot be written.
    static bool Write(Engine& engine, double wallSeconds, const std::string& path);
};
