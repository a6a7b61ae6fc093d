#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GameComponents.h"
#include "core/MarketFixture.h"
#include "platform/JsonSystem.h"
#include "platform/Resources.h"
#include "ui/MenuComponents.h"

// Every component type a template or a scene names must be one the game knows: an unknown one is dropped
// with a warning while loading, and whatever it should do silently never happens.
namespace {

constexpr const char* kUnknownType = "unknown component type";

// The resource names of every JSON file under `folder` of the assets, as the loaders take them.
std::vector<std::string> ResourcesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::filesystem::path root = Resources::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::filesystem::path name = std::filesystem::relative(entry.path(), root / folder);
        names.push_back(name.replace_extension().generic_string());
    }
    return names;
}

class TemplateTypesTest : public EngineFixture {
protected:
    TemplateTypesTest() { RegisterEveryType(); }

    // The types the program registers: the game's and the interface's.
    void RegisterEveryType() {
        GameComponents::Register(engine->components());
        MenuComponents::Register(engine->components());
    }

    // Fails once for each unknown type the log reported while `what` was loaded.
    void ExpectNoUnknownType(const LogCapture& log, const std::string& what) {
        for (const std::string& message : log.messages) {
            if (message.find(kUnknownType) != std::string::npos) ADD_FAILURE() << what << ": " << message;
        }
    }
};

TEST_F(TemplateTypesTest, EveryTemplateNamesOnlyKnownComponentTypes) {
    const std::vector<std::string> templates = ResourcesIn("prefabs");
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        LogCapture log;
        EXPECT_NE(engine->prefabs().Instantiate(name), nullptr) << name;
        ExpectNoUnknownType(log, "prefabs/" + name + ".json");
        engine->scene().Clear();
    }
}

TEST_F(TemplateTypesTest, EverySceneNamesOnlyKnownComponentTypes) {
    const std::vector<std::string> scenes = ResourcesIn("scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        StartEngine(0);
        RegisterEveryType();
        LogCapture log;
        EXPECT_TRUE(engine->LoadScene(name)) << name;
        Frames(1);
        ExpectNoUnknownType(log, "scenes/" + name + ".json");
    }
}

// The check itself: a type nobody registered fails the test, naming the file and the type.
TEST_F(TemplateTypesTest, AnUnknownTypeFailsNamingItsFileAndType) {
    LogCapture log;
    const Json node = Json::parse(R"({"name": "Odd", "components": [{"type": "NoSuchComponent"}]})");
    ASSERT_NE(engine->prefabs().InstantiateNode(node), nullptr);
    EXPECT_NONFATAL_FAILURE(ExpectNoUnknownType(log, "prefabs/odd.json"),
                            "prefabs/odd.json: Template: unknown component type \"NoSuchComponent\"");
}

} // namespace
