/*
 * Builds the world templates named by the balance data and checks that the nodes looked up in them
 * exist, carry the right components and stand in the right places. ReadWorld turns the balance
 * data into zones, the fixture holds them for each test, and StageName and Make turn a zone and a
 * stage into a live object whose children the test then looks up. The market and lot tests also
 * keep the object of the stage before, so their loops must climb from stage 1. Most checks run
 * inside loops over the zones, where an empty list would pass unnoticed, so several tests first
 * assert that there is something to loop over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/JsonSystem.h"
#include "platform/Layers.h"
#include "platform/Resources.h"
#include "platform/TextLabel.h"
#include "world/CameraFraming.h"

// The world templates as the game builds the market from them: every name it looks up must
// be there, in every stage the balance data can ask for.
namespace {

// The stem is the template's path below "supermarket/" without its stage number. Stages count from
// 1, so `stages` is also the number of the last one, and 0 means there are none.
struct Zone {
    std::string id;
    std::string stem;
    int stages = 0;
};

struct World {
    std::vector<Zone> shops;
    std::vector<Zone> checkouts;
    Zone parking;
};

// The zones of the balance data, shops in building order. The lot's levels are bounded by its
// upgrade prices; a shop or checkout has one stage per product.
World ReadWorld() {
    World world;
    const auto text = Resources::LoadText("data/GameData");
    if (!text) {
        // ADD_FAILURE records the failure and carries on, which a function returning a value
        // needs: the ASSERT macros only work where the return type is void. The test is marked
        // failed but its body still runs, on an empty world.
        ADD_FAILURE() << "data/GameData is missing";
        return world;
    }
    const auto data = JsonSystem::Parse(*text);
    if (!data) {
        ADD_FAILURE() << "data/GameData is not JSON";
        return world;
    }
    // The shops keep the order in which items() gives them. The market test relies on that order
    // when it works out which shops a stage must have a place for.
    for (const auto& [key, entry] : data->items()) {
        const Json& record = entry["GeneratorModelType"];
        Zone zone{record["_id"].get<std::string>(), record["_visual_prefab"].get<std::string>(), 0};
        if (key == "PARKING") {
            zone.stages = static_cast<int>(record["_employee_price"].size());
            world.parking = zone;
        } else {
            // rfind with position 0 matches only at the start of the key, so CHECKOUT2 goes to the
            // checkouts and FRUIT to the shops. Both arms of the choice name a member of `world`,
            // so push_back changes the member itself and not a copy.
            zone.stages = static_cast<int>(record["_bonus_level"].size());
            (key.rfind("CHECKOUT", 0) == 0 ? world.checkouts : world.shops).push_back(zone);
        }
    }
    return world;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// For example, the stem "checkout/checkout_lvl" at stage 4 gives
// "supermarket/checkout/checkout_lvl_4".
std::string StageName(const std::string& stem, int stage) {
    return "supermarket/" + stem + "_" + std::to_string(stage);
}

// Looks at direct children only and keeps their order. The lot test pairs slots of two levels by
// their index in this result, so the order of the children matters.
std::vector<Transform*> ChildrenNamed(const Transform& parent, const std::string& prefix) {
    std::vector<Transform*> found;
    for (Transform* child : parent.children()) {
        if (child->gameObject()->name.rfind(prefix, 0) == 0) found.push_back(child);
    }
    return found;
}

// The tolerance applies to each axis by itself, and a miss on one axis does not stop the others
// from being reported.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Every {"ref": path} that the components of a template's own nodes hold (nested templates
// resolve theirs against their own root).
void CollectReferences(const Json& node, std::vector<std::string>& paths) {
    // This check has to come first: value() throws on a node that is not an object. Below it, a
    // missing "components" or "children" key simply reads as an empty array.
    if (!node.is_object() || node.contains("prefab")) return;
    for (const auto& component : node.value("components", Json::array())) {
        for (const auto& [field, value] : component.items()) {
            // A field counts when it is itself a reference or an array with references among its
            // entries; anything nested deeper is not searched.
            const auto collect = [&paths](const Json& entry) {
                if (entry.is_object() && entry.contains("ref"))
                    paths.push_back(entry["ref"].get<std::string>());
            };
            collect(value);
            if (value.is_array()) std::for_each(value.begin(), value.end(), collect);
        }
    }
    for (const auto& child : node.value("children", Json::array()))
        CollectReferences(child, paths);
}

// A tap lands on the "Gameplay" layer's collider of the template's root.
void ExpectTappable(GameObject& root) {
    EXPECT_EQ(root.layer, Layers::Gameplay) << root.name;
    EXPECT_NE(root.GetComponent<BoxCollider>(), nullptr) << root.name;
}

class WorldTemplatesTest : public EngineFixture {
protected:
    // Gives null after recording a failure, so callers check the result and go on to the next
    // template instead of ending the whole test.
    GameObject* Make(const std::string& name) {
        GameObject* object = engine->prefabs().Instantiate(name);
        EXPECT_NE(object, nullptr) << name;
        return object;
    }

    // Read anew for each test, since gtest constructs a new fixture every time; a failure in
    // ReadWorld therefore counts against the test about to run.
    World world = ReadWorld();
};

TEST_F(WorldTemplatesTest, EveryReferenceNamesAnObjectOfItsTemplate) {
    std::vector<std::string> names;
    // There is one market template per shop, so the number of shops is also the last market stage.
    for (size_t stage = 1; stage <= world.shops.size(); ++stage)
        names.push_back("supermarket/market/market_lvl_" + std::to_string(stage));
    // Of each zone only the last stage is checked here, as its stage count is also that stage's
    // number; the market is checked at every stage.
    for (const auto& zone : world.shops)
        names.push_back(StageName(zone.stem, zone.stages));
    for (const auto& zone : world.checkouts)
        names.push_back(StageName(zone.stem, zone.stages));
    names.push_back(StageName(world.parking.stem, world.parking.stages));
    for (const char* other :
         {"car", "customer", "vip_car", "bus", "fee_booth", "vending_machine_1", "build_effect"})
        names.push_back(std::string("supermarket/") + other);
    for (const auto& name : names) {
        // The references are read from the template's JSON and then resolved on a built instance,
        // so a path must hold in the object tree and not just in the text.
        const Json* tree = engine->prefabs().Load(name);
        ASSERT_NE(tree, nullptr) << name;
        std::vector<std::string> paths;
        CollectReferences(*tree, paths);
        GameObject* root = Make(name);
        if (!root) continue;
        // An empty path counts as good without a lookup.
        for (const auto& path : paths)
            EXPECT_TRUE(path.empty() || root->transform().Find(path))
                << name << " refers to a missing " << path;
    }
}

TEST_F(WorldTemplatesTest, EveryMarketStageHoldsItsZonePointsWhereTheStageBelowHadThem) {
    // Without a shop the loop below would not run once and the test would pass having checked
    // nothing.
    ASSERT_FALSE(world.shops.empty());
    std::vector<std::string> points = {"Usher",          "Cleaner",         "Office",
                                       "VendingMachine", "VendingMachine2", "Door"};
    for (int n = 1; n <= 10; ++n)
        points.push_back("pos_checkout" + std::to_string(n));
    // Null until the first market is built, so stage 1 has nothing to be compared with.
    GameObject* below = nullptr;
    for (size_t stage = 1; stage <= world.shops.size(); ++stage) {
        const std::string name = "supermarket/market/market_lvl_" + std::to_string(stage);
        GameObject* market = Make(name);
        if (!market) continue;
        // A fresh copy for each stage, since the shop places depend on it. With 10 shops, stage 1
        // expects the places of shops 0 and 1, while stage 10 expects all 10, as std::min stops
        // the count at the last shop.
        std::vector<std::string> expected = points;
        // The shops built so far and the place of the next one.
        for (size_t shop = 0; shop < std::min(stage + 1, world.shops.size()); ++shop)
            expected.push_back("pos_" + Lower(world.shops[shop].id));
        for (const auto& point : expected) {
            // Fatal when missing, because the position is read from it next. A point that the
            // stage below lacks, such as the place of a newly announced shop, is not compared.
            Transform* found = market->transform().Find(point);
            ASSERT_NE(found, nullptr) << name << " lacks " << point;
            // Built shops and checkouts keep their place when the building grows.
            if (Transform* before = below ? below->transform().Find(point) : nullptr)
                ExpectNear(found->position(), before->position(), name + " moves " + point);
        }
        EXPECT_NE(market->transform().FindDeep("MarketTitle"), nullptr) << name;
        // Moves on only when a market was built, so after a failed stage the next one is compared
        // with the last that exists.
        below = market;
    }
}

TEST_F(WorldTemplatesTest, EveryShopStageHasEmployeesQueuePointsAndTitle) {
    for (const auto& shop : world.shops) {
        // A shop without stages would skip the loop and go unnoticed.
        ASSERT_GT(shop.stages, 0) << shop.id;
        for (int stage = 1; stage <= shop.stages; ++stage) {
            const std::string name = StageName(shop.stem, stage);
            GameObject* root = Make(name);
            if (!root) continue;
            // An employee finds its shop on its parent, so the places sit right under the root.
            for (int n = 1; n <= 5; ++n) {
                EXPECT_NE(root->transform().Find("employee_" + std::to_string(n)), nullptr)
                    << name << " " << n;
                EXPECT_NE(root->transform().Find("Customer_" + std::to_string(n)), nullptr)
                    << name << " " << n;
            }
            EXPECT_NE(root->transform().FindDeep("manager_pos"), nullptr) << name;
            EXPECT_NE(root->transform().FindDeep("FX_BoosterCashier"), nullptr) << name;
            Transform* title = root->transform().FindDeep("ShopTitle");
            // Fatal, since the next line reads through the title.
            ASSERT_NE(title, nullptr) << name;
            EXPECT_NE(title->gameObject()->GetComponent<TextLabel>(), nullptr) << name;
            ExpectTappable(*root);
        }
    }
}

TEST_F(WorldTemplatesTest, EveryShopStageServesFromBehindItsCounter) {
    for (const auto& shop : world.shops) {
        for (int stage = 1; stage <= shop.stages; ++stage) {
            const std::string name = StageName(shop.stem, stage);
            GameObject* root = Make(name);
            if (!root) continue;
            // The counter, employees and customers are all looked up from the same root, which
            // lets their local z values be compared directly; larger z is further north.
            const Transform* counter = root->transform().Find("Counter");
            ASSERT_NE(counter, nullptr) << name;
            for (int n = 1; n <= 5; ++n) {
                const Transform& employee = *root->transform().Find("employee_" + std::to_string(n));
                const Transform& customer = *root->transform().Find("Customer_" + std::to_string(n));
                // Customers come from the door, to the south; the employees stand on the shelves' side.
                EXPECT_GT(employee.localPosition.z, counter->localPosition.z) << name << " " << n;
                EXPECT_LT(customer.localPosition.z, counter->localPosition.z) << name << " " << n;
                // A forward direction of z = -1 points due south, so the limit of -0.99 leaves
                // about 8 degrees of turn.
                EXPECT_LT(employee.forward().z, -0.99f) << name << " " << n << " faces its customers";
            }
        }
    }
}

// The game's camera looks north, down at 50 degrees; what stands in front of something else on the screen is
// what the test compares.
TEST_F(WorldTemplatesTest, TheCheckoutsStandClearOfTheDoorsTitleAndUnderTheirSigns) {
    const float pitch = glm::radians(50.0f);
    // A unit vector: for 50 degrees it is about (0, -0.77, 0.64), so it points down and north with
    // no sideways part.
    const Vector3 view(0.0f, -std::sin(pitch), std::cos(pitch));
    // Measures an object as the rectangle it covers on the ground along the view direction. Two
    // things whose rectangles overlap thus also overlap on the screen, even when they stand apart
    // in the world.
    const auto seen = [&view](const GameObject& object) {
        CameraFraming::GroundRect area;
        EXPECT_TRUE(CameraFraming::MeasureOnGround(object, view, area)) << object.name;
        return area;
    };
    GameObject* market = Make("supermarket/market/market_lvl_1");
    ASSERT_NE(market, nullptr);
    const CameraFraming::GroundRect title = seen(*market->transform().FindDeep("TitleBoard")->gameObject());
    // Checkouts 1 and 3 stand east of the door, 2 and 4 west of it; at most four are ever open.
    std::vector<CameraFraming::GroundRect> desks;
    for (int n = 1; n <= 4; ++n) {
        const Transform* place = market->transform().Find("pos_checkout" + std::to_string(n));
        ASSERT_NE(place, nullptr) << n;
        // Instantiated directly and not through Make, which takes no position. The quaternion 1,
        // 0, 0, 0 is the identity, so the desk stands unturned at its market place.
        GameObject* desk = engine->prefabs().Instantiate("supermarket/checkout/checkout_lvl_4", nullptr,
                                                         place->position(), Quaternion(1, 0, 0, 0));
        ASSERT_NE(desk, nullptr);
        desks.push_back(seen(*desk));
        // Rectangles overlap only when they do so on both axes. The comparisons are strict, so
        // touching edges pass: a desk spanning x 2 to 4 beside a title spanning 4 to 6 does not
        // overlap it.
        const bool overlaps = desks.back().min.x < title.max.x && desks.back().max.x > title.min.x &&
                              desks.back().min.y < title.max.y && desks.back().max.y > title.min.y;
        EXPECT_FALSE(overlaps) << "checkout " << n << " is hidden behind the title board";
    }
    // The numbers are indexes into `desks`, one less than the checkout's number: 0 and 2 are
    // checkouts 1 and 3.
    for (const auto& [sign, first, second] :
         {std::tuple{"CheckoutSignEast", 0, 2}, {"CheckoutSignWest", 1, 3}}) {
        const Transform* found = market->transform().FindDeep(sign);
        ASSERT_NE(found, nullptr) << sign;
        const CameraFraming::GroundRect board = seen(*found->gameObject());
        // The middle of the sign must fall between the outer edges of its two desks. With desks
        // spanning x 3 to 5 and 8 to 10, any middle between 3 and 10 passes, including one over
        // the gap.
        const float middle = (board.min.x + board.max.x) * 0.5f;
        const float low = std::min(desks[first].min.x, desks[second].min.x);
        const float high = std::max(desks[first].max.x, desks[second].max.x);
        EXPECT_GT(middle, low) << sign;
        EXPECT_LT(middle, high) << sign;
    }
}

TEST_F(WorldTemplatesTest, EveryCheckoutStageHasCashierAndQueueStart) {
    ASSERT_FALSE(world.checkouts.empty());
    for (const auto& checkout : world.checkouts) {
        for (int stage = 1; stage <= checkout.stages; ++stage) {
            const std::string name = StageName(checkout.stem, stage);
            GameObject* root = Make(name);
            if (!root) continue;
            // Unlike the shops, where the booster effect is searched for with FindDeep, a checkout
            // must give all three by Find from its root.
            for (const char* point : {"Cashier", "StartQueue", "FX_BoosterCashier"})
                EXPECT_NE(root->transform().Find(point), nullptr) << name << " lacks " << point;
            ExpectTappable(*root);
        }
    }
}

TEST_F(WorldTemplatesTest, EveryLotLevelHasItsPointsAndKeepsEverySlotOfTheLevelBelow) {
    ASSERT_GT(world.parking.stages, 0);
    GameObject* below = nullptr;
    for (int level = 1; level <= world.parking.stages; ++level) {
        const std::string name = StageName(world.parking.stem, level);
        GameObject* lot = Make(name);
        if (!lot) continue;
        for (const char* point : {"CarSpawnPoint", "VipPoint", "SANITATIONWORKER", "ParkingCountDisplayer",
                                  "ParkingManager", "Accident_site"})
            EXPECT_NE(lot->transform().Find(point), nullptr) << name << " lacks " << point;
        Transform* sign = lot->transform().Find("ParkingCountDisplayer");
        // A missing sign gives a null count, so the assertion below covers both the sign and its
        // label.
        Transform* count = sign ? sign->FindDeep("Count") : nullptr;
        ASSERT_NE(count, nullptr) << name;
        EXPECT_NE(count->gameObject()->GetComponent<TextLabel>(), nullptr) << name;
        for (const char* path : {"EntryPath", "ExitPath"}) {
            ASSERT_NE(lot->transform().Find(path), nullptr) << name << " lacks " << path;
            // Two points are the least that make a stretch to drive along.
            EXPECT_GE(lot->transform().Find(path)->childCount(), 2) << name << " " << path;
        }
        ASSERT_NE(lot->transform().Find("QueueSlots"), nullptr) << name;
        EXPECT_GE(lot->transform().Find("QueueSlots")->childCount(), 1) << name;
        ASSERT_NE(lot->transform().Find("OnFootEntryPath"), nullptr) << name;
        EXPECT_GE(lot->transform().Find("OnFootEntryPath")->childCount(), 1) << name;

        Transform* lanes = lot->transform().Find("Lanes");
        ASSERT_NE(lanes, nullptr) << name;
        ASSERT_GE(lanes->childCount(), 1) << name;
        // Summed over all lanes and compared with the level below once this level's own points
        // have been checked.
        int slotCount = 0;
        for (int lane = 0; lane < lanes->childCount(); ++lane) {
            Transform* laneNode = lanes->GetChild(lane);
            const std::string where = name + " lane " + std::to_string(lane);
            EXPECT_NE(laneNode->Find("IN"), nullptr) << where;
            EXPECT_NE(laneNode->Find("OUT"), nullptr) << where;
            ASSERT_NE(laneNode->Find("Walkway"), nullptr) << where;
            EXPECT_GE(laneNode->Find("Walkway")->childCount(), 3) << where;
            const auto slots = ChildrenNamed(*laneNode, "Slot_");
            EXPECT_FALSE(slots.empty()) << where;
            slotCount += static_cast<int>(slots.size());
            for (size_t slot = 0; slot < slots.size(); ++slot) {
                for (const char* point : {"IN", "PARKED", "OUT", "WalkPoint"})
                    EXPECT_NE(slots[slot]->Find(point), nullptr)
                        << where << " slot " << slot << " lacks " << point;
            }
        }

        // Cars keep their lane and slot indexes across an upgrade: the same slot must be at
        // the same place in the new lot, and the new lot must add room.
        if (below) {
            // Needs no null check: `below` is set at the end of a pass, and a level without
            // "Lanes" ends the test before it gets there.
            Transform* lanesBelow = below->transform().Find("Lanes");
            // Fatal, because the loop uses the lane indexes of the old lot to fetch lanes from the
            // new one. The slot count of each lane is asserted for the same reason.
            ASSERT_GE(lanes->childCount(), lanesBelow->childCount()) << name;
            int slotCountBelow = 0;
            for (int lane = 0; lane < lanesBelow->childCount(); ++lane) {
                const auto slots = ChildrenNamed(*lanes->GetChild(lane), "Slot_");
                const auto slotsBelow = ChildrenNamed(*lanesBelow->GetChild(lane), "Slot_");
                slotCountBelow += static_cast<int>(slotsBelow.size());
                ASSERT_GE(slots.size(), slotsBelow.size()) << name << " lane " << lane;
                for (size_t slot = 0; slot < slotsBelow.size(); ++slot) {
                    // OUT is not in this list, so that point may differ between levels.
                    for (const char* point : {"IN", "PARKED", "WalkPoint"}) {
                        ExpectNear(slots[slot]->Find(point)->position(),
                                   slotsBelow[slot]->Find(point)->position(),
                                   name + " lane " + std::to_string(lane) + " slot " + std::to_string(slot) +
                                       " " + point);
                    }
                }
            }
            // Strictly more: a lot that goes from 8 slots to 8 fails, even if every old slot kept
            // its place.
            EXPECT_GT(slotCount, slotCountBelow) << name;
        }
        below = lot;
    }
}

TEST_F(WorldTemplatesTest, VehiclesPeopleAndPropsHaveTheirParts) {
    // Each part is a path from the template's root, so "Car/Body" asks for Body under Car.
    struct Case {
        const char* name;
        std::vector<const char*> parts;
    };
    const std::vector<Case> cases = {
        {"supermarket/car", {"Car", "Car/Body"}},
        {"supermarket/customer", {"Model", "PayFx", "AngryFx"}},
        {"supermarket/vip_car", {"Body", "Glow"}},
        {"supermarket/bus", {"start_pos", "turn_pos", "station_pos", "end_pos", "Bus", "BusVideoTips"}},
        {"supermarket/fee_booth", {"Barrier"}},
        {"supermarket/police_station", {"PoliceCar"}},
        {"supermarket/school", {"Playground"}},
        {"supermarket/build_effect", {"Workers", "Smoke", "Firework1", "Firework2", "Firework3"}},
        {"supermarket/vending_machine_1", {"ClickArea"}},
        {"supermarket/vending_machine_2", {"ClickArea"}},
        {"supermarket/staff/usher", {"Figure"}},
        {"supermarket/staff/cleaner", {"Figure"}},
        {"supermarket/staff/sanitation_worker", {"Figure"}},
    };
    for (const auto& test : cases) {
        GameObject* root = Make(test.name);
        if (!root) continue;
        for (const char* part : test.parts)
            EXPECT_NE(root->transform().Find(part), nullptr) << test.name << " lacks " << part;
    }
}

TEST_F(WorldTemplatesTest, DecorationSceneLoadsWithTheGroundTheCameraAimsAt) {
    // Fatal, so that a scene that does not load is reported as such and not also as missing
    // ground.
    ASSERT_TRUE(engine->LoadScene("MarketView", true));
    EXPECT_NE(engine->scene().FindRoot("GroundColldier"), nullptr);
}

} // namespace
