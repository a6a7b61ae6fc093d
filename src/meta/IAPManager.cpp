/*
 * Turns a pack index into gems, then saves the game before returning, so a caller waits for the
 * save.
 */
#include "meta/IAPManager.h"

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"

IAPManager* IAPManager::instance = nullptr;

IAPManager::~IAPManager() {
    // The newest component takes the pointer in Awake, so an older one going away must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void IAPManager::Deserialize(FieldReader& fields) {
    fields.Read("ProductName", ProductName);
}

void IAPManager::Awake() {
    instance = this;
}

void IAPManager::BuyProductConsume(int index) {
    if (index >= 0 && index < static_cast<int>(kConsumableGems.size())) {
        if (MarketSystem::_instance)
            MarketSystem::_instance->AddGems(kConsumableGems[static_cast<size_t>(index)]);
    } else {
        Log::Warning("IAPManager: no consumable pack ", index, "; nothing credited");
    }
    // This also runs after a rejected index; with no running game or save system, nothing is
    // saved.
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_saveSystem) return;
    const AtomicFileWriter::Result saved = game->_saveSystem->SaveNow();
    if (!saved) Log::Error("IAPManager: the game could not be saved after pack ", index, ": ", saved.error);
}
