/*
 * Checks with a table of messages that WithFullStop appends a full stop just when the last byte
 * lies above '.' (0x2E): a digit (0x30) or a slash (0x2F) gets one, a comma (0x2C) or a closing
 * parenthesis (0x29) does not.
 */
#include "scenario/messages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace scenario {
namespace {

struct FullStopCase {
    std::string message;
    std::string shown;
};

void PrintTo(const FullStopCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.message);
}

class WithFullStopTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(WithFullStopTest, AddsAFullStopOnlyBehindCharactersAboveIt) {
    EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

// The row ending in byte 0xE0 holds only if bytes compare as unsigned: as a signed char it would
// be negative and fall below '.'. The empty message has no last byte and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Messages, WithFullStopTest,
    testing::Values(FullStopCase{"File not found", "File not found."},
                    FullStopCase{"I/O error 40", "I/O error 40."},
                    FullStopCase{"'x' is not a valid integer value",
                                 "'x' is not a valid integer value."},
                    FullStopCase{"Done.", "Done."}, FullStopCase{"Done ", "Done "},
                    FullStopCase{"Done!", "Done!"}, FullStopCase{"Done,", "Done,"},
                    FullStopCase{"(done)", "(done)"}, FullStopCase{"path/", "path/."},
                    FullStopCase{"\xc4\xe0", "\xc4\xe0."}, FullStopCase{"", ""}));

}  // namespace
}  // namespace scenario
