/*
 * Checks the functions that build JSON text from strings, numbers and finished values, comparing
 * the exact result.
 */
#include "cli/json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(JsonString, EscapesWhatJsonForbidsAndKeepsEveryOtherByte) {
    // The s suffix keeps the zero byte inside the text, where a plain literal would end. The byte
    // 0x7f and UTF-8 letters pass unescaped.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {"ERA_ANCIENT", R"("ERA_ANCIENT")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(Assets\Mods\x)", R"("Assets\\Mods\\x")"},
        {"\tline\r\n", R"("\tline\r\n")"},
        {"\b\f", R"("\b\f")"},
        {"a\0b\x01\x1f"s, R"("a\u0000b\u0001\u001f")"},
        {"\x7f / ", "\"\x7f / \""},
        {"Карта мира €", "\"Карта мира €\""},
    };
    for (const auto& [text, json] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(cli::JsonString(text), json);
    }
}

TEST(JsonComposition, KeepsMemberOrderAndNestsFinishedValues) {
    // The lowest 32-bit integer is written as a subtraction because 2147483648 does not fit a
    // 32-bit int before the minus is applied.
    const std::string object = cli::JsonObject({
        {"zeta", cli::JsonArray({cli::JsonInteger(-2147483647 - 1), cli::JsonBoolean(true)})},
        {"alpha", cli::JsonObject({})},
        {"key \"q\"", cli::JsonNull()},
        {"list", cli::JsonArray({})},
    });
    EXPECT_EQ(object, R"({"zeta":[-2147483648,true],"alpha":{},"key \"q\"":null,"list":[]})");
}

}  // namespace
