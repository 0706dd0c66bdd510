#include "scenario/cp1251.hpp"

#include <gtest/gtest.h>

#include <string>

namespace scenario {
namespace {

struct DecodeCase {
    std::string bytes;
    std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << testing::PrintToString(c.bytes);
}

class Cp1251Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Cp1251Decode, GivesTheUtf8Text) {
    EXPECT_EQ(Cp1251ToUtf8(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp1251Decode,
    testing::Values(DecodeCase{"", ""},
                    DecodeCase{std::string("\tA=1\0\x1a\x7f", 7),
                               std::string("\tA=1\0\x1a\x7f", 7)},
                    // "Ширина: 80" as the window's labels hold it
                    DecodeCase{"\xd8\xe8\xf0\xe8\xed\xe0: 80", "Ширина: 80"},
                    // first and last letters of both cases, Ё and ё outside the run
                    DecodeCase{"\xc0\xdf\xe0\xff\xa8\xb8", "АЯаяЁё"},
                    // first byte of the upper half, the euro sign, the numero sign, NBSP
                    DecodeCase{"\x80\x88\xb9\xa0", "Ђ€№\u00a0"},
                    DecodeCase{"\x97\x99\x9f\xbf", "—™џї"},
                    // the one byte the code page leaves undefined
                    DecodeCase{"a\x98z", "a\ufffdz"}));

}  // namespace
}  // namespace scenario
