// A line read as the game reads it: its entries, the first entry of a key, and the keys whose
// reading is more than a key and a number.

#include "scenario/line_entries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario/key_readings.hpp"
#include "scenario/text.hpp"

namespace scenario {
namespace {

// Each entry of line as "key=value", or the key alone for an entry without "=".
std::vector<std::string> EntryTexts(std::string_view line) {
    std::vector<std::string> texts;
    for (const Entry& entry : Entries(line)) {
        std::string text(entry.key);
        // The "=" is put back only where the line had one, so a bare isNOfRiver stays distinct
        // from an entry with an empty value.
        if (entry.hasEquals) {
            text += '=';
            text += entry.value;
        }
        texts.push_back(text);
    }
    return texts;
}

// Every comma parts two entries and empty ones are kept: two commas give three entries, and an
// empty line gives one. Only the outer blanks go, so "Team = 1" keeps those around its "=".
TEST(LineEntries, SplitAtCommasWithBlanksAroundEachEntryLeftOut) {
    using Texts = std::vector<std::string>;
    const struct {
        std::string_view line;
        Texts entries;
    } cases[] = {
        {"\tx=3,y=7", {"x=3", "y=7"}},
        {"\t\tUnitType=UNIT_WARRIOR, UnitOwner=2", {"UnitType=UNIT_WARRIOR", "UnitOwner=2"}},
        {" Team = 1 ", {"Team = 1"}},
        {"TeamReveal=0,1,", {"TeamReveal=0", "1", ""}},
        {"a=b=c", {"a=b=c"}},
        {"isNOfRiver", {"isNOfRiver"}},
        {"", {""}},
        {",\t,", {"", "", ""}},
    };
    for (const auto& [line, entries] : cases) {
        EXPECT_EQ(EntryTexts(line), entries) << line;
    }
}

// The whole key has to match, blanks included: "Team = 1" has the key "Team " and is not found. A
// key inside another entry's value does not count, the first match wins, and an entry without "="
// is no match.
TEST(LineEntries, FindTheFirstEntryOfAKeyAsTheGameLooksItUp) {
    const struct {
        std::string_view line;
        std::string_view key;
        const char* value;  // nullptr where the line holds no entry of the key
    } cases[] = {
        {"\tTeam=1", "Team", "1"},
        {"\tContactWithTeam=1", "Team", nullptr},
        {"Team = 1", "Team", nullptr},
        {"Foo=Team=1, Team=2", "Team", "2"},
        {"Team=1,Team=2", "Team", "1"},
        {"\tCityOwner=1, Player0Culture=3", "Player0Culture", "3"},
        {"grid width=4", "grid width", "4"},
        {"TeamReveal=0,", "TeamReveal", "0"},
        {"Team", "Team", nullptr},
    };
    for (const auto& [line, key, value] : cases) {
        const auto entry = FindEntry(line, key);
        // An entry found where value is nullptr has to end the test here, since the comparison
        // below would read text through a null pointer.
        ASSERT_EQ(entry.has_value(), value != nullptr) << line;
        if (entry) {
            EXPECT_EQ(entry->value, value) << line;
            // begin is an offset into the whole line, so the TAB before the first row's key makes
            // it 1.
            EXPECT_EQ(line.substr(entry->begin, key.size()), key) << line;
        }
    }
    // The value starts behind the first "=", so the second line yields "3=4", which throws instead
    // of being cut to 3.
    EXPECT_EQ(IntegerEntry("\tAtWar= 3", "AtWar"), 3);
    EXPECT_THROW(IntegerEntry("\tAtWar=3=4", "AtWar"), EConvertError);
}

// A leading zero, a sign, a blank or a lack of digits is refused. So is 1234567890, although it
// would fit in an int32_t.
TEST(KeyReadings, TakeThePlayerOfACultureKeyOnlyInTheGamesForm) {
    const struct {
        std::string_view key;
        std::optional<std::int32_t> player;
    } cases[] = {
        {"Player0Culture", 0},   {"Player17Culture", 17},         {"Player01Culture", {}},
        {"Player+1Culture", {}}, {"Player 1Culture", {}},         {"Player-1Culture", {}},
        {"PlayerCulture", {}},   {"Player1234567890Culture", {}}, {"Player1Culturee", {}},
        {"XPlayer1Culture", {}},
    };
    for (const auto& [key, player] : cases) {
        EXPECT_EQ(CulturePlayer(key), player) << key;
    }
    // One well-formed key among the entries is enough, while the same text inside a value is not.
    EXPECT_TRUE(HoldsCultureKey("\tPlayer01Culture=5,Player1Culture=4"));
    EXPECT_FALSE(HoldsCultureKey("\tPlayer01Culture=5, Foo=Player1Culture=4"));
}

// The two entries may stand in either order, but the type has to match exactly and an owner has to
// be present. The result is the owner's text without the blank behind "=".
TEST(KeyReadings, TakeTheOwnerOfASettlerFromItsEntries) {
    const struct {
        std::string_view line;
        std::optional<std::string_view> owner;
    } cases[] = {
        {"\t\tUnitType=UNIT_SETTLER, UnitOwner=3", "3"},
        {"\t\tUnitType=UNIT_SETTLER,UnitOwner= 3", "3"},
        {"\t\tUnitOwner=3, UnitType=UNIT_SETTLER", "3"},
        {"\t\tUnitType = UNIT_SETTLER, UnitOwner=3", {}},
        {"\t\tUnitType=UNIT_SETTLERS, UnitOwner=3", {}},
        {"\t\tUnitType=UNIT_WARRIOR, UnitOwner=3", {}},
        {"\t\tUnitType=UNIT_SETTLER", {}},
    };
    for (const auto& [line, owner] : cases) {
        EXPECT_EQ(SettlerOwner(line), owner) << line;
    }
}

}  // namespace
}  // namespace scenario
