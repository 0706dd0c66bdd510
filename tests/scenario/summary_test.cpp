/*
 * Runs RunSummary on small scenario texts written to a temporary folder and compares the calls it
 * makes on a sink, in order, with the expected ones. RecordingSummary turns each call into one
 * text. Summarise checks the three opening calls, cuts them off and returns the rest with the map
 * size, which the parameterised suites and several single tests compare. Failing inputs are run
 * inside a try block, because what was reported and stored before the exception is part of the
 * expected result.
 */
#include "scenario/summary.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario/text.hpp"
#include "scenario/text_file.hpp"
#include "temp_folder.hpp"

namespace scenario {
namespace {

using testing_support::TempFolder;
using Calls = std::vector<std::string>;

// The table is indexed by the enum's number, so its order must follow SummaryLabel. An enumerator
// inserted in the middle shifts the names behind it, and an entry left out at the end would be a
// null pointer, from which no string can be built.
std::string NameOf(SummaryLabel label) {
    static const char* const kNames[kSummaryLabelCount] = {"Era",
                                                           "Speed",
                                                           "Calendar",
                                                           "GameTurn",
                                                           "MaxTurns",
                                                           "MaxCityElimination",
                                                           "NumAdvancedStartPoints",
                                                           "TargetScore",
                                                           "StartYear",
                                                           "ModPath",
                                                           "Teams",
                                                           "Width",
                                                           "Height"};
    return kNames[static_cast<int>(label)];
}

// Records every call as one text, in call order.
class RecordingSummary : public SummarySink {
  public:
    void ClearDescription() override { calls.push_back("clear description"); }
    void ClearOptions() override { calls.push_back("clear options"); }
    void ResetToCaptions() override { calls.push_back("reset"); }
    void CheckVictory(int box) override { calls.push_back("victory " + std::to_string(box)); }
    // The view does not own its text, so it is copied into the record, which is compared only
    // after the run has ended.
    void ShowValue(SummaryLabel label, std::string_view value) override {
        calls.push_back(NameOf(label) + " " + std::string(value));
    }
    void AddDescription(std::string_view line) override {
        calls.push_back("description " + std::string(line));
    }
    void AddOption(std::string_view line) override {
        calls.push_back("option " + std::string(line));
    }

    Calls calls;
};

// The whole record of a run whose file cannot be opened, and the first three calls of one that
// reads lines.
const Calls kStart{"clear description", "clear options", "reset"};

// The calls a summary of bytes makes after its start.
struct Summarised {
    Calls calls;
    MapSize size;
};

// The size starts at 7 by 9, so a zero in the result was put there by RunSummary and is not left
// over. At least three calls must have been recorded, since the iterators step over them without a
// check.
Summarised Summarise(const std::string& bytes) {
    const TempFolder folder;
    RecordingSummary sink;
    MapSize size{7, 9};
    RunSummary(folder.Write("map.sav", bytes), sink, size);
    EXPECT_EQ(Calls(sink.calls.begin(), sink.calls.begin() + 3), kStart);
    return {Calls(sink.calls.begin() + 3, sink.calls.end()), size};
}

struct SummaryCase {
    std::string bytes;
    Calls calls;
};

// GoogleTest finds this by argument type and uses it in failure messages. PrintToString escapes
// control characters, so tabs and CRs of a case stay visible.
void PrintTo(const SummaryCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.bytes);
}

class SummaryRowsTest : public testing::TestWithParam<SummaryCase> {};

// Compares the complete list, so a call too many fails as surely as a missing one.
TEST_P(SummaryRowsTest, ReportsWhatTheLinesHold) {
    EXPECT_EQ(Summarise(GetParam().bytes).calls, GetParam().calls);
}

// One line for each key, alone in its file. The seven victory names select boxes 0 to 6, numbers
// are shown as the text they were written in, and an empty ModPath still gives a call, recorded
// with nothing after the space. TeamID is the exception that shows a computed number: 3 becomes 4.
INSTANTIATE_TEST_SUITE_P(
    KeyTable, SummaryRowsTest,
    testing::Values(SummaryCase{"\tVictory=VICTORY_TIME\n", {"victory 0"}},
                    SummaryCase{"\tVictory=VICTORY_CONQUEST\n", {"victory 1"}},
                    SummaryCase{"\tVictory=VICTORY_DOMINATION\n", {"victory 2"}},
                    SummaryCase{"\tVictory=VICTORY_CULTURAL\n", {"victory 3"}},
                    SummaryCase{"\tVictory=VICTORY_RELIGIOUS\n", {"victory 4"}},
                    SummaryCase{"\tVictory=VICTORY_SPACE_RACE\n", {"victory 5"}},
                    SummaryCase{"\tVictory=VICTORY_DIPLOMATIC\n", {"victory 6"}},
                    SummaryCase{"\tEra=ERA_ANCIENT\n", {"Era ERA_ANCIENT"}},
                    SummaryCase{"\tSpeed=GAMESPEED_NORMAL\n", {"Speed GAMESPEED_NORMAL"}},
                    SummaryCase{"\tCalendar=CALENDAR_DEFAULT\n", {"Calendar CALENDAR_DEFAULT"}},
                    SummaryCase{"\tGameTurn=0\n", {"GameTurn 0"}},
                    SummaryCase{"\tMaxTurns=460\n", {"MaxTurns 460"}},
                    SummaryCase{"\tMaxCityElimination=0\n", {"MaxCityElimination 0"}},
                    SummaryCase{"\tNumAdvancedStartPoints=600\n", {"NumAdvancedStartPoints 600"}},
                    SummaryCase{"\tTargetScore=0\n", {"TargetScore 0"}},
                    SummaryCase{"\tStartYear=-4000\n", {"StartYear -4000"}},
                    SummaryCase{"\tModPath=Mods\\Rhye\n", {"ModPath Mods\\Rhye"}},
                    SummaryCase{"\tModPath=\n", {"ModPath "}},
                    SummaryCase{"\tgrid width=80\n", {"Width 80"}},
                    SummaryCase{"\tgrid height=52\n", {"Height 52"}},
                    SummaryCase{"\tDescription=A small  map\n", {"description \tA small  map"}},
                    SummaryCase{"\tOption=GAMEOPTION_NO_EVENTS\n",
                                {"option \tGAMEOPTION_NO_EVENTS"}},
                    SummaryCase{"\tTeamID=3\n", {"Teams 4"}}));

// Normalising removes blanks and tabs, and a label's value is the normalised line with the key cut
// out, wherever the key stands. "\tEra=1\tSpeed=2" becomes "Era=1Speed=2": without "Era=" it is
// "1Speed=2", without "Speed=" it is "Era=12". Era must follow a tab in the line as read, which
// keeps StartingEra out, while Speed is found behind other text too. Options and descriptions lose
// just the key and keep their blanks; "Descri ption=" passes the normalised test, but the line as
// read holds no such key to cut, so it is shown whole.
INSTANTIATE_TEST_SUITE_P(
    CurrentOrNormalisedLine, SummaryRowsTest,
    testing::Values(
        // rows on the line as read need their text byte for byte
        SummaryCase{"\tVictory = VICTORY_TIME\n", {}}, SummaryCase{" Era=ERA_ANCIENT\n", {}},
        SummaryCase{"\tStartingEra=ERA_ANCIENT\n", {}},
        SummaryCase{"Option=GAMEOPTION_NO_EVENTS\n", {}},
        SummaryCase{"\tCivicOption=CIVICOPTION_LABOR, Civic=CIVIC_TRIBALISM\n", {}},
        SummaryCase{"TeamID=3\n", {}}, SummaryCase{"\tTeamID = 3\n", {}},
        SummaryCase{"  \tOption=A B\n", {"option   \tA B"}},
        // labels show the normalised value
        SummaryCase{"\tEra= ERA ANCIENT \n", {"Era ERAANCIENT"}},
        SummaryCase{"\t Speed = GAMESPEED NORMAL\n", {"Speed GAMESPEEDNORMAL"}},
        SummaryCase{"\tTeamID= 3 \n", {"Teams 4"}},
        // a description is tested on the normalised line but cut from the line as read
        SummaryCase{"\tDescri ption=x  y\n", {"description \tDescri ption=x  y"}},
        SummaryCase{"\tDescription=\n", {"description \t"}},
        // every row a line satisfies acts, in the order of the rows
        SummaryCase{"\tEra=1\tSpeed=2\n", {"Era 1Speed=2", "Speed Era=12"}},
        SummaryCase{"\tVictory=VICTORY_TIME\tVictory=VICTORY_CONQUEST\n",
                    {"victory 0", "victory 1"}},
        // a lone CR is dropped before any row looks at the line, even inside a key
        SummaryCase{"\tVic\rtory=VICTORY_TI\rME\r\n", {"victory 0"}},
        SummaryCase{"\tgrid\r width\r=80\r\n", {"Width 80"}},
        SummaryCase{"\t\rEra=E\r\n", {"Era E"}},
        // a key behind other keys and values of its line
        SummaryCase{"\tx=1,y=2,z=\tOption=A\n", {"option \tx=1,y=2,z=\tA"}},
        SummaryCase{"a=b=c Speed =1\n", {"Speed a=b=c1"}}));

// Repeated keys are reported once per line and not merged, a line without a key between them adds
// nothing, and a last line without a line break still counts.
INSTANTIATE_TEST_SUITE_P(
    SeveralLines, SummaryRowsTest,
    testing::Values(SummaryCase{"\tDescription=one\r\nx\r\n\tDescription=two\r\n",
                                {"description \tone", "description \ttwo"}},
                    SummaryCase{"\tOption=A\n\tOption=B\n\tOption=C",
                                {"option \tA", "option \tB", "option \tC"}},
                    SummaryCase{"\tEra=A\n\tEra=B\n", {"Era A", "Era B"}}));

// Key lines on both sides of the reader's block boundary, and behind a line that is longer than
// a block, are read like any other.
TEST(SummaryTest, ReadsKeysWhereverTheReaderBlocksEnd) {
    const std::string key = "\tEra=E\r\n";
    // The first key starts at offset kFileBlockSize - shift + 1. With shift 0 that is one byte
    // behind the boundary, with 1 exactly on it, and with 8, the length of the key line, only its
    // LF falls into the next block. So the boundary passes through each position of the line.
    for (std::size_t shift = 0; shift < key.size() + 1; ++shift) {
        const std::string filler(kFileBlockSize - shift, 'f');
        const Summarised summary =
            Summarise(filler + "\n" + key + "\tOption=O\r\n" + filler + filler + "\n" + key);
        EXPECT_EQ(summary.calls, (Calls{"Era E", "option \tO", "Era E"})) << shift;
    }
}

TEST(SummaryTest, StoresTheLastMapSizeItReads) {
    // The second width, 60, replaces 80, while the height read in between stays 52.
    const Summarised summary =
        Summarise("BeginMap\n\tgrid width=80\n\tgrid height=52\n\tgrid width=60\nEndMap\n");
    EXPECT_EQ(summary.size.GridWidth, 60);
    EXPECT_EQ(summary.size.GridHeight, 52);
}

TEST(SummaryTest, AScenarioWithoutSizeLinesLeavesTheSizeAtZero) {
    const Summarised summary = Summarise("\tEra=ERA_ANCIENT\n");
    EXPECT_EQ(summary.size.GridWidth, 0);
    EXPECT_EQ(summary.size.GridHeight, 0);
}

// Ids are kept as text, so that a case can hold a form such as "$10" that is not plain decimal.
struct TeamCountCase {
    std::vector<std::string> ids;
    Calls labels;
};

class TeamCountTest : public testing::TestWithParam<TeamCountCase> {};

TEST_P(TeamCountTest, ShowsTheHighestTeamIdPlusOneAtEveryTeamIdLine) {
    std::string bytes;
    for (const std::string& id : GetParam().ids) {
        bytes += "BeginTeam\n\tTeamID=" + id + "\nEndTeam\n";
    }
    EXPECT_EQ(Summarise(bytes).calls, GetParam().labels);
}

std::vector<std::string> TeamIds(int count) {
    std::vector<std::string> ids;
    for (int id = 0; id < count; ++id) {
        ids.push_back(std::to_string(id));
    }
    return ids;
}

// Matches TeamIds of the same count: with ids rising from 0, each one is the new highest, so 0, 1,
// 2 give "Teams 1", "Teams 2", "Teams 3".
Calls TeamLabels(int count) {
    Calls labels;
    for (int id = 0; id < count; ++id) {
        labels.push_back("Teams " + std::to_string(id + 1));
    }
    return labels;
}

// For 5, 2, 9, 1 the highest id so far is 5, 5, 9, 9, hence the labels 6, 6, 10, 10. Negative ids
// do not pull the count below 1. "$10" is read as hexadecimal 16 and shows 17. A scenario without
// teams gets no label at all.
INSTANTIATE_TEST_SUITE_P(
    TeamIds, TeamCountTest,
    testing::Values(TeamCountCase{TeamIds(18), TeamLabels(18)}, TeamCountCase{{"0"}, {"Teams 1"}},
                    TeamCountCase{{"5", "2", "9", "1"},
                                  {"Teams 6", "Teams 6", "Teams 10", "Teams 10"}},
                    TeamCountCase{{"-3", "-1"}, {"Teams 1", "Teams 1"}},
                    TeamCountCase{{"$10"}, {"Teams 17"}}, TeamCountCase{{}, {}}));

TEST(SummaryTest, EveryRunStartsFromEmptyMemosAndCaptions) {
    const TempFolder folder;
    const std::string path = folder.Write("map.sav", "\tEra=ERA_ANCIENT\n");
    RecordingSummary sink;
    MapSize size{80, 52};
    RunSummary(path, sink, size);
    // The same sink and size are used again: the second run must clear first and then report the
    // same, with nothing carried over from the first.
    RunSummary(path, sink, size);
    EXPECT_EQ(sink.calls,
              (Calls{"clear description", "clear options", "reset", "Era ERA_ANCIENT",
                     "clear description", "clear options", "reset", "Era ERA_ANCIENT"}));
    EXPECT_EQ(size.GridWidth, 0);
    EXPECT_EQ(size.GridHeight, 0);
}

// The three opening calls and the zeroed width show that the reset happens before the file is
// opened, so after a failure no values of an earlier scenario remain.
TEST(SummaryTest, AMissingScenarioFailsAfterTheReset) {
    const TempFolder folder;
    RecordingSummary sink;
    MapSize size{80, 52};
    try {
        RunSummary(folder.File("deleted.sav"), sink, size);
        FAIL() << "no failure";
    } catch (const EInOutError& failure) {
        EXPECT_STREQ(failure.what(), "File not found");
    }
    EXPECT_EQ(sink.calls, kStart);
    EXPECT_EQ(size.GridWidth, 0);
}

// FIFOs and devices, as a POSIX system has them.
#ifndef _WIN32
// Anything but a regular file is refused at once: a summary neither waits for a writer of a FIFO
// nor reads a device without end. Those would hang; the test's timeout catches that.
TEST(SummaryTest, ReadsRegularFilesOnly) {
    const TempFolder folder;
    // Asserted, because without the FIFO the open would fail for another reason and the case would
    // prove nothing.
    ASSERT_EQ(::mkfifo(folder.File("pipe.sav").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "zero.sav");
    for (const char* name : {"pipe.sav", "zero.sav"}) {
        RecordingSummary sink;
        MapSize size;
        try {
            RunSummary(folder.File(name), sink, size);
            // Unlike FAIL, this does not leave the test, so the second name is still tried.
            ADD_FAILURE() << "no failure for " << name;
        } catch (const EInOutError& failure) {
            EXPECT_EQ(failure.Code(), 5) << name;
        }
        EXPECT_EQ(sink.calls, kStart);
    }
}
#endif

TEST(SummaryTest, RefusesALineTooLongToHoldNamingItsNumber) {
    const TempFolder folder;
    const std::string path = folder.Write(
        "map.sav", "\tEra=E\r\n\r\n" + std::string(kMaxLineLength + 1, 'x') + "\r\n\tEra=F\r\n");
    RecordingSummary sink;
    MapSize size;
    try {
        RunSummary(path, sink, size);
        FAIL() << "no failure";
    } catch (const LineTooLongError& failure) {
        EXPECT_EQ(failure.LineNumber(), 3);
    }
    EXPECT_EQ(Calls(sink.calls.begin() + 3, sink.calls.end()), Calls{"Era E"});
}

// Runs a summary that must fail with an integer conversion; gives the calls after its start.
Summarised SummariseFailing(const std::string& bytes, const std::string& message) {
    const TempFolder folder;
    RecordingSummary sink;
    MapSize size{7, 9};
    try {
        RunSummary(folder.Write("map.sav", bytes), sink, size);
        ADD_FAILURE() << "no failure";
    } catch (const EConvertError& failure) {
        // Message() is compared instead of what(), because a C string would end at a NUL byte
        // inside the quoted value.
        EXPECT_EQ(failure.Message(), message);
    }
    return {Calls(sink.calls.begin() + 3, sink.calls.end()), size};
}

// A size is shown first and converted afterwards, so the bad value "8O,Description=d" appears as a
// label before the exception. Neither the Description in the same line nor the Era in the next one
// is reported. The height stored earlier stays, and the width keeps the zero of the reset.
TEST(SummaryTest, ASizeThatIsNoIntegerIsShownThenEndsTheSummary) {
    const Summarised summary =
        SummariseFailing("\tgrid height=52\n\tgrid width = 8 O, Description=d\n\tEra=ERA_ANCIENT\n",
                         "'8O,Description=d' is not a valid integer value");
    EXPECT_EQ(summary.calls, (Calls{"Height 52", "Width 8O,Description=d"}));
    EXPECT_EQ(summary.size.GridWidth, 0);
    EXPECT_EQ(summary.size.GridHeight, 52);
}

// The lengths 16, 34 and 9 are given explicitly, since a string built from a plain literal would
// stop at the NUL.
TEST(SummaryTest, AValueWithANulByteFailsWithTheWholeText) {
    const Summarised summary =
        SummariseFailing(std::string("\tgrid width=1\0x\n", 16),
                         std::string("'1\0x' is not a valid integer value", 34));
    EXPECT_EQ(summary.calls, Calls{std::string("Width 1\0x", 9)});
}

// Here the conversion comes before the label, the other way round than for sizes: "t w o" is
// normalised to "two" and fails without a call, so "Teams 5" from id 4 stays the last one and id 9
// is not read.
TEST(SummaryTest, ATeamIdThatIsNoIntegerLeavesTheCountAndEndsTheSummary) {
    const Summarised summary =
        SummariseFailing("\tTeamID=4\n\tTeamID=t w o\n\tTeamID=9\n\tEra=ERA_ANCIENT\n",
                         "'two' is not a valid integer value");
    EXPECT_EQ(summary.calls, Calls{"Teams 5"});
}

TEST(SummaryTest, SummarisesTheRealScenarios) {
    const std::filesystem::path corpus = testing_support::CorpusFolder();
    if (corpus.empty()) {
        GTEST_SKIP() << "no folder of real scenarios";
    }
    const struct {
        const char* file;
        MapSize size;
        std::string teams;
        long victories;
        long options;
    } cases[] = {
        {"tutorial1.CivBeyondSwordWBSave", {52, 24}, "Teams 40", 6, 5},
        {"bfc.CivBeyondSwordWBSave", {15, 15}, "Teams 18", 1, 4},
        {"testLayer3.CivBeyondSwordWBSave", {13, 13}, "Teams 18", 6, 4},
    };
    for (const auto& row : cases) {
        RecordingSummary sink;
        MapSize size;
        RunSummary((corpus / row.file).string(), sink, size);
        EXPECT_EQ(size.GridWidth, row.size.GridWidth) << row.file;
        EXPECT_EQ(size.GridHeight, row.size.GridHeight) << row.file;
        const auto startsWith = [&](std::string_view prefix) {
            return std::count_if(sink.calls.begin(), sink.calls.end(),
                                 [&](const std::string& call) { return call.starts_with(prefix); });
        };
        EXPECT_EQ(startsWith("victory "), row.victories) << row.file;
        EXPECT_EQ(startsWith("option \tGAMEOPTION_"), row.options) << row.file;
        EXPECT_EQ(startsWith("Era ERA_ANCIENT"), 1) << row.file;
        // Searched from the end, because each TeamID line reports a label and only the last one
        // holds the final count. The scenario must contain such a line, as the result is
        // dereferenced unchecked.
        EXPECT_EQ(*std::find_if(sink.calls.rbegin(), sink.calls.rend(),
                                [](const std::string& call) { return call.starts_with("Teams"); }),
                  row.teams)
            << row.file;
    }
}

}  // namespace
}  // namespace scenario
