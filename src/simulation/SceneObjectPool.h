#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;

// Keeps ready-made copies of templates by name, to be taken and given back.
class SceneObjectPool : public Component {
public:
    static SceneObjectPool* _instance;

    SceneObjectPool();
    ~SceneObjectPool() override;

    void Deserialize(FieldReader& fields) override;
    void Awake() override { Init(); }

    // Makes the advance copies of every template once.
    void Init();
    // The first inactive copy of template `tipo`, made active; or one more copy when all are
    // in use (left in the template's own active state). Nothing for an unknown template.
    GameObject* getObject(const std::string& tipo);
    // Puts a copy back: inactive, under the pool, at the parking position.
    void unloadObject(GameObject* t);

    // Resource names of the templates, and how many copies of each to make in advance.
    std::vector<std::string> templates;
    std::vector<int> totalPreInList;
    Vector3 poolPosition{0.0f};
    std::map<std::string, std::vector<GameObject*>> objetos;
    std::map<std::string, int> nameToIndex;
    bool _initialized = false;

private:
    GameObject* MakeCopy(const std::string& tipo);
};
