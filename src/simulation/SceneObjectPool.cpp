/*
 * Hands out scene objects by template name and takes them back for reuse. Init fills one list per
 * template, getObject looks for an inactive copy there and grows the list when none is left, and
 * unloadObject only switches a copy off. The active flag is the sole mark of use, so a copy
 * deactivated by anyone counts as free.
 */
#include "simulation/SceneObjectPool.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"

SceneObjectPool* SceneObjectPool::_instance = nullptr;

SceneObjectPool::SceneObjectPool() {
    _instance = this;
}

SceneObjectPool::~SceneObjectPool() {
    // A newer pool may have taken over the pointer, and the old one must not clear it.
    if (_instance == this) _instance = nullptr;
}

void SceneObjectPool::Deserialize(FieldReader& fields) {
    fields.Read("templates", templates);
    fields.Read("totalPreInList", totalPreInList);
    fields.Read("poolPosition", poolPosition);
}

GameObject* SceneObjectPool::MakeCopy(const std::string& tipo) {
    GameObject* copy = Engine::Current().prefabs().Instantiate(tipo, transform());
    if (copy) copy->transform().SetPosition(poolPosition);
    return copy;
}

void SceneObjectPool::Init() {
    if (_initialized) return;
    for (size_t index = 0; index < templates.size(); ++index) {
        const std::string& name = templates[index];
        // A repeated name keeps its first index and count.
        if (nameToIndex.count(name)) continue;
        nameToIndex[name] = static_cast<int>(index);
        auto& copies = objetos[name];
        // A template without a matching count starts with no copies.
        const int count = index < totalPreInList.size() ? totalPreInList[index] : 0;
        for (int i = 0; i < count; ++i) {
            if (GameObject* copy = MakeCopy(name)) {
                copies.push_back(copy);
                copy->SetActive(false);
            }
        }
    }
    _initialized = true;
}

GameObject* SceneObjectPool::getObject(const std::string& tipo) {
    auto found = objetos.find(tipo);
    if (found == objetos.end()) {
        Log::Warning("SceneObjectPool: no template \"", tipo, "\"");
        return nullptr;
    }
    for (auto* copy : found->second) {
        if (!copy->activeSelf()) {
            // A reused copy keeps its parent and position, so the caller has to place it.
            copy->SetActive(true);
            return copy;
        }
    }
    GameObject* copy = MakeCopy(tipo);
    if (copy) found->second.push_back(copy);
    return copy;
}

void SceneObjectPool::unloadObject(GameObject* t) {
    if (!t) return;
    t->SetActive(false);
    t->transform().SetParent(transform());
    t->transform().SetPosition(poolPosition);
}
