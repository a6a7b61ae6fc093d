// The shipped translation files checked against everything that asks for a text: literal LocalizedText calls
// in the code, the localizers and tagged labels of the templates and scenes, the keys the data tables name,
// and the key families the code builds. A failure names every missing key and every placeholder that differs
// from English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/LanguageId.h"
#include "common/LocalizationSettings.h"
#include "common/TranslationTable.h"
#include "platform/JsonSystem.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = AISLES_ASSET_DIR;
// parent_path drops the last component, so the macro must name the test folder without a trailing
// slash; with one, the result would be the test folder itself and the scan would look for src
// inside it.
const fs::path kSources = fs::path(AISLES_TEST_DIR).parent_path() / "src";
// Used where a LocalizedText call or a localizer component names no sheet.
constexpr const char* kDefaultSheet = "UI";

struct UsedKey {
    std::string sheet;
    std::string key;
    // Where it is asked for, for the failure message.
    std::string where;
    // The place is left out of the order, so a set holds each sheet and key once and keeps the
    // place that was inserted first. A key used in ten files is reported with one of them.
    bool operator<(const UsedKey& other) const {
        return std::tie(sheet, key) < std::tie(other.sheet, other.key);
    }
};

// A file that cannot be opened gives an empty string rather than an exception, so the failure
// shows up in whoever parses the text. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Text that does not parse becomes a null document, which ScanNode passes over because it is not
// an object.
Json ReadJson(const fs::path& path) {
    auto document = JsonSystem::Parse(ReadFile(path));
    return document ? *document : Json();
}

std::string Relative(const fs::path& path) {
    // Starting from the parent of the asset folder keeps that folder's own name in the message,
    // the form in which ScanTables writes its paths by hand.
    return fs::relative(path, kAssets.parent_path()).string();
}

// Stands for "whichever sheet": a key a field holds, looked up in a sheet the code picks.
constexpr const char* kAnySheet = "*";

// LocalizedText("KEY") and LocalizedText("KEY", "SHEET") with literal arguments, and fields named for a key
// that start with a literal one (`_bonusFormatKey = "RESEARCH_BONUS_FORMAT"`).
void ScanSources(std::set<UsedKey>& keys) {
    // Group 1 is the key and group 2 the optional sheet. Calls with a variable or a concatenation
    // do not match, which is why AddBuiltFamilies and ScanTables exist. The raw string needs the
    // delimiter "re" because the pattern itself contains a parenthesis followed by a quote, which
    // would end a plain one.
    const std::regex call(R"re(LocalizedText\(\s*"([^"]+)"\s*(?:,\s*"([^"]+)"\s*)?\))re");
    // The literal has to consist of capitals, digits and underscores right up to its closing
    // quote, so a field set to "Title" is not taken for a key.
    const std::regex keyField(
        R"re(\w*(?:Format|Text|Label|Title|Name|Description)Key\s*(?:=|\{)\s*"([A-Z][A-Z0-9_]*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        // The regex iterators below point into this string, so it has to be a named variable that
        // lives as long as both loops.
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            // Group 2 takes part in the match just when the call has a second argument.
            const std::string sheet = (*it)[2].matched ? (*it)[2].str() : kDefaultSheet;
            keys.insert({sheet, (*it)[1].str(), Relative(entry.path())});
        }
        // The field alone does not tell which sheet its key will be looked up in, so the key is
        // recorded for any sheet and Has searches them all.
        for (std::sregex_iterator it(text.begin(), text.end(), keyField), end; it != end; ++it)
            keys.insert({kAnySheet, (*it)[1].str(), Relative(entry.path())});
    }
}

// The text of `key` in `sheet`, or in any sheet for kAnySheet.
bool Has(const TranslationTable& table, const UsedKey& used) {
    if (used.sheet != kAnySheet) return table.Find(used.sheet, used.key) != nullptr;
    // One sheet with the key is enough, so a field's key that sits in an unexpected sheet still
    // passes.
    for (const auto& sheet : table.SheetNames()) {
        if (table.Find(sheet, used.key)) return true;
    }
    return false;
}

// The localizers' "key"/"sheet" fields and the labels tagged "translate" of one template node tree.
void ScanNode(const Json& node, const std::string& where, std::set<UsedKey>& keys) {
    // Walks the tree depth first and hands `where` down unchanged, so a key found deep in a
    // template is reported with the template's path. Anything that is not an object, a null
    // document included, ends the walk here.
    if (!node.is_object()) return;
    // Has to be settled by the loop over the components before the tag is looked at, since the tag
    // counts on nodes with a Label.
    bool hasLabel = false;
    if (node.contains("components") && node["components"].is_array()) {
        for (const auto& component : node["components"]) {
            if (!component.is_object() || !component.contains("type")) continue;
            const std::string type =
                component["type"].is_string() ? component["type"].get<std::string>() : "";
            if (type == "Label") hasLabel = true;
            if (type != "TextLocalize" && type != "TextLocalizeWorldLabel") continue;
            const std::string key = component.value("key", "");
            // A localizer with an empty key asks for no fixed text, so there is nothing to look
            // up.
            if (key.empty()) continue;
            std::string sheet = component.value("sheet", "");
            // An empty sheet field means the same as a missing one: both fall back to the default
            // sheet.
            keys.insert({sheet.empty() ? kDefaultSheet : sheet, key, where});
        }
    }
    if (hasLabel && node.value("tag", "") == "translate") {
        std::string key = node.value("name", "");
        // A tagged label has no key field; its node name is the key once the at signs are gone, so
        // "@PLAY" asks for "PLAY". Renaming such a node therefore changes the text it needs.
        std::erase(key, '@');
        keys.insert({"UI", key, where});
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (const auto& child : node["children"])
            ScanNode(child, where, keys);
    }
    // Nodes nest through "children", while "roots" is a list of top nodes; handling both here lets
    // one function take a whole document or a single node.
    if (node.contains("roots") && node["roots"].is_array()) {
        for (const auto& root : node["roots"])
            ScanNode(root, where, keys);
    }
}

void ScanTemplates(std::set<UsedKey>& keys) {
    // Both folders are searched with their subfolders, so a new template is covered without being
    // listed here.
    for (const char* folder : {"prefabs", "scenes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
            if (entry.path().extension() == ".json")
                ScanNode(ReadJson(entry.path()), Relative(entry.path()), keys);
        }
    }
}

// The keys the data tables name, each as the code that shows it builds it.
void ScanTables(std::set<UsedKey>& keys) {
    const std::string missions = "assets/data/missions.json";
    const Json missionTable = ReadJson(kAssets / "data/missions.json");
    // Missions are numbered by their position, the first being MISSION_DESC_1, so moving a record
    // in the table gives it another text.
    for (size_t index = 0; index < missionTable["data"].size(); ++index)
        keys.insert({"UI", "MISSION_DESC_" + std::to_string(index + 1), missions});

    const std::string events = "assets/data/events.json";
    const Json eventTable = ReadJson(kAssets / "data/events.json");
    for (const auto& event : eventTable["data"]) {
        // Events are numbered by their id, not their position. Ids count from 0 and keys from 1,
        // so id 0 asks for EVENT_INFO_1 and EVENT_SOLVE_1.
        const std::string number = std::to_string(event["id"].get<int>() + 1);
        keys.insert({"UI", "EVENT_INFO_" + number, events});
        keys.insert({"UI", "EVENT_SOLVE_" + number, events});
    }

    const std::string achievements = "assets/data/achievements.json";
    const Json achievementTable = ReadJson(kAssets / "data/achievements.json");
    for (const auto& achievement : achievementTable["data"])
        keys.insert({"UI", "ACHIEVEMENT_" + achievement["info"].get<std::string>(), achievements});

    const std::string gameData = "assets/data/GameData.json";
    const Json zones = ReadJson(kAssets / "data/GameData.json");
    for (const auto& [id, entry] : zones.items()) {
        const Json& model = entry["GeneratorModelType"];
        const std::string requirement = model.value("_requirement", "none");
        // The requirement is the id of another zone, and its title in SHOPS is the text needed.
        // This comes before the checkout test because checkouts can have a requirement too.
        if (requirement != "none") keys.insert({"SHOPS", requirement, gameData});
        // Checkouts need no title, research or product texts, so nothing below applies to them.
        if (model.value("_is_checkout", false)) continue;
        // The shop or lot title, its description, its research row.
        keys.insert({"SHOPS", id, gameData});
        for (const char* suffix : {"_RESEARCH", "_RESEARCH_DESCRIPTION", "_RESEARCH_MISSING_BUILDING"})
            keys.insert({"RESEARCHES", id + suffix, gameData});
        // What is neither a checkout nor a shop has its description in SHOPS; a shop has its own
        // in UI, with the rows below. The products also belong to shops alone.
        if (!model.value("_is_shop", false)) {
            keys.insert({"SHOPS", id + "_DESCRIPTION", gameData});
            continue;
        }
        // The office's building row and the selling point menu's level-up row.
        for (const char* suffix :
             {"", "_DESCRIPTION", "_MISSING_PREVIOUS_SHOP", "_UPGRADE", "_UPGRADE_DESCRIPTION"})
            keys.insert({"UI", id + suffix, gameData});
        // One product for every level below the stellar ones.
        const auto levels = model["_bonus_level"].get<std::vector<int>>();
        const int stellar = model.value("_bonus_stellar", 0);
        int products = static_cast<int>(levels.size());
        // The first level that reaches the stellar one still counts, and the levels after it add
        // nothing. Levels 1, 25, 50, 100 with stellar 50 stop at index 2 and give 3 products. If
        // no level reaches it, each level is a product; if the field is absent, the default 0
        // stops at index 0 and gives one.
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] >= stellar) {
                products = static_cast<int>(i) + 1;
                break;
            }
        }
        // Product keys count from 0, so 3 products ask for _NAME_0 to _NAME_2 and the matching
        // descriptions.
        for (int product = 0; product < products; ++product) {
            keys.insert({"PRODUCTS", id + "_NAME_" + std::to_string(product), gameData});
            keys.insert({"PRODUCTS", id + "_DESCRIPTION_" + std::to_string(product), gameData});
        }
    }
}

// Families of keys the code builds from numbers and names rather than writing them out.
void AddBuiltFamilies(std::set<UsedKey>& keys) {
    const std::string tutorial = "the tutorial's steps";
    keys.insert({"TUTORIAL", "CHARACTER_NAME", tutorial});
    // The number of steps is written out here, so a tutorial that grows needs a higher bound for
    // its new texts to be checked.
    for (int step = 1; step <= 18; ++step)
        keys.insert({"TUTORIAL", "NEW_TUTORIAL_" + std::to_string(step), tutorial});
    for (int step = 1; step <= 2; ++step)
        keys.insert({"TUTORIAL", "HOLD_GUIDE_" + std::to_string(step), tutorial});

    const std::string research = "the premium researches";
    for (const char* id : {"SANITATIONWORKER", "COMPULSIVE_CLIENTS", "POLICE_STATION", "USHER",
                           "LABOUR_SUBSIDY", "MARKETING_VIP", "SCHOOL", "TAX_REDUCTIONS", "PRIME_TIME",
                           "PROVIDER_AGREEMENT", "ROBOTIC_ASSISTANCE"})
        keys.insert({"RESEARCHES", id, research});
    // Descriptions go by a different list of names than the titles above. Some names are in both:
    // USHER asks for "USHER" as a title and "USHER_DESC" as a description. A new research may need
    // an entry in each list.
    for (const char* type : {"CLIENTS_SPEED", "SHOP_SPEED_MULT", "CASHIER_SPEED_MULT", "FAMILY_MULT",
                             "SALARY_COST_MULT", "CASHIER_COST_MULT", "EVOLUTION_MULT", "MAX_VIDEO_POWER_UP",
                             "SHOP_COST_MULT", "VIP_REWARD_BONUS_MULT", "GENERAL_MANAGER", "QUALITY_SEAL",
                             "MONEY_VAN_MULT", "USHER", "SANITATIONWORKER", "POLICE_STATION", "SCHOOL"})
        keys.insert({"RESEARCHES", std::string(type) + "_DESC", research});

    const std::string time = "the duration formatter";
    // Each unit needs three forms, for instance CM_HOUR, CM_HOURS and CM_HOUR_SHORT.
    for (const char* unit : {"SECOND", "MINUTE", "HOUR", "DAY"}) {
        keys.insert({"COMMON", std::string("CM_") + unit, time});
        keys.insert({"COMMON", std::string("CM_") + unit + "S", time});
        keys.insert({"COMMON", std::string("CM_") + unit + "_SHORT", time});
    }
    const std::string numbers = "the big-number formatter";
    // These spellings are parts of keys and have to match the translation files letter for letter,
    // so SEPTEMVIGINTILLION and SEPTENTRIGINTILLION keep their different middles.
    for (const char* unit : {"MILLION",
                             "BILLION",
                             "TRILLION",
                             "QUADRILLION",
                             "QUINTILLION",
                             "SEXTILLION",
                             "SEPTILLION",
                             "OCTILLION",
                             "NONILLION",
                             "DECILLION",
                             "UNDECILLION",
                             "DUODECILLION",
                             "TREDECILLION",
                             "QUATTORDECILLION",
                             "QUINDECILLION",
                             "SEXDECILLION",
                             "SEPTENDECILLION",
                             "OCTODECILLION",
                             "NOVEMDECILLION",
                             "VIGINTILLION",
                             "UNVIGINTILLION",
                             "DUOVIGINTILLION",
                             "TRESVIGINTILLION",
                             "QUATTUORVIGINTILLION",
                             "QUINQUAVIGINTILLION",
                             "SESVIGINTILLION",
                             "SEPTEMVIGINTILLION",
                             "OCTOVIGINTILLION",
                             "NOVEMVIGINTILLION",
                             "TRIGINTILLION",
                             "UNTRIGINTILLION",
                             "DUOTRIGINTILLION",
                             "TRESTRIGINTILLION",
                             "QUATTUORTRIGINTILLION",
                             "QUINQUATRIGINTILLION",
                             "SESTRIGINTILLION",
                             "SEPTENTRIGINTILLION",
                             "OCTOTRIGINTILLION",
                             "NOVENTRIGINTILLION"}) {
        keys.insert({"COMMON", std::string("CM_") + unit, numbers});
        keys.insert({"COMMON", std::string("CM_") + unit + "S", numbers});
    }
    // Stands apart from the loop because it has no plural form.
    keys.insert({"COMMON", "CM_A_LOT", numbers});
}

// The order decides which place a failure names: a key wanted by both the code and a template is
// reported with the source file, since the set ignores the second insert.
std::set<UsedKey> UsedKeys() {
    std::set<UsedKey> keys;
    ScanSources(keys);
    ScanTemplates(keys);
    ScanTables(keys);
    AddBuiltFamilies(keys);
    return keys;
}

// The "{0}", "{1:0.00}" tokens of a text, as a set.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+(?::[^}]*)?\})");
    // A set ignores order and repetition, so a translation may move {1} before {0} or use one of
    // them twice. The format is part of the token, so "{0}" and "{0:0.00}" count as different.
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

std::string Join(const std::set<std::string>& items) {
    std::string joined;
    for (const auto& item : items)
        joined += (joined.empty() ? "" : " ") + item;
    // The set is sorted, so two lists in one message can be compared by eye; a text without
    // placeholders shows as "[]".
    return "[" + joined + "]";
}

// Latin words outside the placeholders: "{0}/{1}" has none, "{0} of {1}" has one.
bool HasWords(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+(?::[^}]*)?\})");
    static const std::regex word("[A-Za-z]{2,}");
    // The placeholders go first so that letters inside a format are not taken for a word. Single
    // letters do not count either, so "x{0}" has no words.
    return std::regex_search(std::regex_replace(text, placeholder, ""), word);
}

class TranslationCompletenessTest : public ::testing::Test {
protected:
    // Runs before each test and parses all the languages anew, so no test depends on what another
    // did with the tables.
    void SetUp() override {
        for (LanguageId id : kLanguageIds) {
            const std::string code(LanguageCode(id));
            const fs::path file = kAssets / "i18n" / (code + ".json");
            std::string error;
            auto table = TranslationTable::Parse(ReadFile(file), Relative(file), error);
            // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
            // a table for each language.
            ASSERT_TRUE(table.has_value()) << Relative(file) << ": " << error;
            tables.emplace(code, std::move(*table));
        }
    }
    const TranslationTable& English() const { return tables.at("en"); }

    // Keyed by language code. The map is sorted, so the lists of problems come out in the same
    // order on each run.
    std::map<std::string, TranslationTable> tables;
};

TEST_F(TranslationCompletenessTest, EveryLanguageHasEverySheet) {
    for (const auto& [code, table] : tables) {
        // The temporary settings object lives as long as the loop because `sheets` is read from it
        // directly as a member. Putting a function that returns a reference in between could end
        // its life before the first pass.
        for (const auto& sheet : LocalizationSettings().sheets)
            EXPECT_TRUE(table.HasSheet(sheet)) << code << " lacks the sheet " << sheet;
    }
}

TEST_F(TranslationCompletenessTest, EveryKeyAskedForIsInEveryLanguage) {
    // Problems are gathered and reported together, so one run shows all the missing keys instead
    // of stopping at the first.
    std::vector<std::string> missing;
    for (const UsedKey& used : UsedKeys()) {
        for (const auto& [code, table] : tables) {
            if (!Has(table, used))
                missing.push_back(code + ": " + used.sheet + "/" + used.key + " (asked for by " + used.where +
                                  ")");
        }
    }
    // GoogleTest evaluates the streamed part when the expectation fails, so the list is not built
    // on a passing run.
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:\n"
                                 << [&] {
                                        std::ostringstream list;
                                        for (const auto& line : missing)
                                            list << "  " << line << "\n";
                                        return list.str();
                                    }();
}

TEST_F(TranslationCompletenessTest, EveryLanguageHasTheKeysOfEnglishAndNoOthers) {
    std::vector<std::string> problems;
    for (const auto& sheet : LocalizationSettings().sheets) {
        const auto englishKeys = English().Keys(sheet);
        const std::set<std::string> english(englishKeys.begin(), englishKeys.end());
        for (const auto& [code, table] : tables) {
            // First direction: what English has and a language lacks. English is compared with
            // itself as well, which can add nothing.
            for (const auto& key : english) {
                if (!table.Find(sheet, key)) problems.push_back(code + " lacks " + sheet + "/" + key);
            }
            // Second direction: a key that English does not have, such as one left behind after a
            // rename or one with a typing error.
            for (const auto& key : table.Keys(sheet)) {
                if (!english.count(key))
                    problems.push_back(code + " has " + sheet + "/" + key + ", English has not");
            }
        }
    }
    std::ostringstream list;
    for (const auto& line : problems)
        list << "  " << line << "\n";
    EXPECT_TRUE(problems.empty()) << list.str();
}

TEST_F(TranslationCompletenessTest, EveryTranslationHasThePlaceholdersOfEnglish) {
    std::vector<std::string> problems;
    for (const auto& sheet : LocalizationSettings().sheets) {
        for (const auto& key : English().Keys(sheet)) {
            // Find cannot return null here, since the key comes from the same table and sheet.
            const auto expected = Placeholders(*English().Find(sheet, key));
            for (const auto& [code, table] : tables) {
                const std::string* text = table.Find(sheet, key);
                // A missing key is already reported by the test that compares the keys, so it is
                // not reported again as lost placeholders.
                if (!text) continue;
                if (const auto found = Placeholders(*text); found != expected)
                    problems.push_back(code + ": " + sheet + "/" + key + " has " + Join(found) +
                                       ", English " + Join(expected));
            }
        }
    }
    std::ostringstream list;
    for (const auto& line : problems)
        list << "  " << line << "\n";
    EXPECT_TRUE(problems.empty()) << list.str();
}

TEST_F(TranslationCompletenessTest, NoTranslationIsEmptyOrLeftInEnglish) {
    std::vector<std::string> problems;
    for (const auto& sheet : LocalizationSettings().sheets) {
        for (const auto& key : English().Keys(sheet)) {
            const std::string& english = *English().Find(sheet, key);
            for (const auto& [code, table] : tables) {
                const std::string* text = table.Find(sheet, key);
                // English is among the tables, so an empty English text is caught too.
                if (text && text->empty()) problems.push_back(code + ": " + sheet + "/" + key + " is empty");
                // Chinese and Russian share no words with English; a copy there is a text nobody translated.
                const bool otherScript = code == "zh" || code == "zh-TW" || code == "ru";
                // Languages in Latin script are not compared, since they can rightly share a word
                // with English. Without HasWords a text like "{0}/{1}", which is the same
                // everywhere, would be reported.
                if (text && otherScript && *text == english && HasWords(english))
                    problems.push_back(code + ": " + sheet + "/" + key + " is the English text");
            }
        }
    }
    std::ostringstream list;
    for (const auto& line : problems)
        list << "  " << line << "\n";
    EXPECT_TRUE(problems.empty()) << list.str();
}

} // namespace
