// Menus and the HUD ask for their texts while they draw, so a lookup has to cost next to
// nothing however many keys a language holds; switching the language rewrites every
// localized label of the world at once and must stay well inside one frame.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/LocalizationService.h"
#include "common/TextLocalizeWorldLabel.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TextLabel.h"

namespace {

constexpr std::array<std::pair<const char*, const char*>, 6> kKeys{{
    {"CM_PER_MIN", "COMMON"},
    {"FRUIT", "SHOPS"},
    {"UPGRADE_TEXT", "UI"},
    {"DRINKS_DESCRIPTION_4", "PRODUCTS"},
    {"NEW_TUTORIAL_12", "TUTORIAL"},
    {"NOT_A_KEY", "UI"},
}};

EngineOptions Options() {
    EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "aisles-localization-bench";
    options.language = "zh-TW";
    return options;
}

void BM_LocalizedText(benchmark::State& state) {
    Log::SetThreshold(Log::Level::Error);
    Engine engine(Options());
    LocalizationService& service = LocalizationService::Current();
    std::size_t next = 0;
    for (auto _ : state) {
        std::string text = service.LocalizedText(kKeys[next].first, kKeys[next].second);
        benchmark::DoNotOptimize(text);
        next = (next + 1) % kKeys.size();
    }
}
BENCHMARK(BM_LocalizedText);

// A switch back and forth with `labels` world titles listening.
void BM_SetLanguage(benchmark::State& state) {
    Log::SetThreshold(Log::Level::Error);
    Engine engine(Options());
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* title = engine.scene().CreateObject("title");
        title->AddComponent<TextLabel>();
        auto* localizer = title->AddComponent<TextLocalizeWorldLabel>();
        localizer->key = "SUPERMARKET";
        localizer->sheet = "SHOPS";
    }
    LocalizationService& service = LocalizationService::Current();
    service.SetLanguage(LanguageId::RU);
    bool russian = false;
    for (auto _ : state) {
        service.SetLanguage(russian ? LanguageId::ZH_TW : LanguageId::RU);
        russian = !russian;
    }
}
BENCHMARK(BM_SetLanguage)->Arg(100)->Arg(1000);

} // namespace
