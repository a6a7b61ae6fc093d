/*
 * Builds the table from zone ids to anchor transforms by looking up children of the building by
 * name, and answers lookups from it. Init has to run before Find gives anything, and running it
 * again rebuilds the table from nothing.
 */
#include "world/MarketVisualModel.h"

#include "core/GamePlaySytem.h"
#include "core/ZoneId.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

void MarketVisualModel::Deserialize(FieldReader& fields) {
    fields.ReadRef("_marketTitle", _marketTitle);
    fields.ReadRef("exit", exit);
    fields.ReadRef("waitZone", waitZone);
    fields.ReadRef("checkoutWaitZone", checkoutWaitZone);
    fields.ReadRefs("pointsVIPGems", pointsVIPGems);
    fields.ReadRefs("pointsVIPShops", pointsVIPShops);
    fields.ReadRef("generalManager", generalManager);
}

void MarketVisualModel::Init(const std::vector<std::string>& shopNameList) {
    const Transform& root = *transform();
    zone2Transform.clear();
    // The key keeps the shop's name as given while the child is sought in lower case: "Bakery" is
    // stored as "Bakery" and found as "pos_bakery".
    for (const std::string& shop : shopNameList)
        zone2Transform[shop] = root.Find("pos_" + ZoneId::ToLower(shop));
    for (int number = 1; number <= kCheckoutPlaces; ++number)
        zone2Transform[ZoneId::Checkout(number)] = root.Find("pos_checkout" + std::to_string(number));
    zone2Transform[std::string(ZoneId::kUsher)] = root.Find("Usher");
    zone2Transform[std::string(ZoneId::kCleaner)] = root.Find("Cleaner");
    zone2Transform[std::string(ZoneId::kOffice)] = root.Find("Office");
    zone2Transform[std::string(ZoneId::kVendingMachine1)] = root.Find("VendingMachine");
    zone2Transform[std::string(ZoneId::kVendingMachine2)] = root.Find("VendingMachine2");

    const GamePlaySytem* game = GamePlaySytem::instance;
    // Both are decided once, as Init runs. Without a game they are hidden; the cleaner shows while
    // the current time is before efficiencyUpCD.
    if (Transform* usher = Find(ZoneId::kUsher)) usher->gameObject()->SetActive(game && game->_unlockUsher);
    if (Transform* cleaner = Find(ZoneId::kCleaner))
        cleaner->gameObject()->SetActive(game && game->NowTime() < GamePlaySytem::BuffCd.efficiencyUpCD);
}

Transform* MarketVisualModel::Find(std::string_view zone) const {
    // The map's transparent comparison allows a search by string_view without building a string.
    const auto found = zone2Transform.find(zone);
    return found == zone2Transform.end() ? nullptr : found->second;
}
