#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class FieldReader;
class TextLabel;
class Transform;

// The market building of one stage, a copy of "supermarket/market/market_lvl_" + stage: the anchor points
// where every shop, checkout and special place of the market stands at that stage.
class MarketVisualModel : public Component {
public:
    // Checkout places of a market building, "pos_checkout1" to "pos_checkout10".
    static constexpr int kCheckoutPlaces = 10;

    void Deserialize(FieldReader& fields) override;

    // Finds the anchor of every zone, then shows the usher and the cleaner only when the player has them.
    void Init(const std::vector<std::string>& shopNameList);
    // The anchor of `zone`; nothing when this building has none.
    Transform* Find(std::string_view zone) const;

    TextLabel* _marketTitle = nullptr;
    // Zone id to anchor; a zone whose anchor this stage lacks maps to nothing.
    std::map<std::string, Transform*, std::less<>> zone2Transform;
    Transform* exit = nullptr;
    Transform* waitZone = nullptr;
    Transform* checkoutWaitZone = nullptr;
    std::vector<Transform*> pointsVIPGems;
    std::vector<Transform*> pointsVIPShops;
    Transform* generalManager = nullptr;
};
