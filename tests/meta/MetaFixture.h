#pragma once

#include <filesystem>
#include <string>

#include "core/MarketFixture.h"
#include "platform/Resources.h"
#include "platform/TemporaryFolder.h"

// The market of MarketFixture plus meta-game tables written for the test: each table is a
// resource of a temporary asset folder, which is the resource root while the test runs.
class MetaFixture : public MarketFixture {
protected:
    MetaFixture() : _previousRoot(Resources::Root()) {
        std::filesystem::create_directories(_assets.Path() / "data");
        Resources::SetRoot(_assets.Path());
    }
    ~MetaFixture() override { Resources::SetRoot(_previousRoot); }

    // Writes `json` as the table `name` and answers its resource name.
    std::string Table(const std::string& name, const std::string& json) {
        TemporaryFolder::WriteFile(_assets.Path() / "data" / (name + ".json"), json);
        return "data/" + name;
    }

    // A component on a new active object.
    template <class T>
    T* Make(const std::string& name) {
        return engine->scene().CreateObject(name)->AddComponent<T>();
    }
    GameObject* Badge(bool shown) {
        GameObject* badge = engine->scene().CreateObject("badge");
        badge->SetActive(shown);
        return badge;
    }

private:
    TemporaryFolder _assets;
    std::filesystem::path _previousRoot;
};
