#include "core/GameReport.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"

Json GameReport::Build(Engine& engine, double wallSeconds) {
    Json report;
    report["seconds"] = engine.time();
    report["frames"] = engine.frameCount();
    report["wall_seconds"] = wallSeconds;
    return report;
}

bool GameReport::Write(Engine& engine, double wallSeconds, const std::string& path) {
    return static_cast<bool>(AtomicFileWriter().Write(path, Build(engine, wallSeconds).dump(2) + "\n"));
}
