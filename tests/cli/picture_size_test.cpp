// scenario-crop preview --png on maps whose header states sizes that no picture could hold at a
// pixel a plot: the picture and the memory of drawing it stay bounded, and a map without plots
// is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "program_runner.hpp"
#include "temp_folder.hpp"

namespace {

using testing_support::TempFolder;

// Far below what a picture or a model of a pixel or a few bytes a plot takes at these sizes.
constexpr long kMostKibibytes = 64 * 1024;

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(i));
    }
    return value;
}

std::string MapHeader(const std::string& width, const std::string& height) {
    return "BeginMap\r\n\tgrid width=" + width + "\r\n\tgrid height=" + height + "\r\nEndMap\r\n";
}

TEST(PictureSize, AHugeMapIsDrawnAPixelToASquareOfPlotsInBoundedMemory) {
    const struct {
        std::string side;
        std::uint32_t pixels;
    } cases[] = {{"4096", 683}, {"2147483647", 720}};
    for (const auto& [side, pixels] : cases) {
        SCOPED_TRACE(side);
        const TempFolder folder;
        const std::string map = folder.Write(
            "huge.CivBeyondSwordWBSave",
            MapHeader(side, side) +
                "BeginPlot\r\n\tx=4095,y=4095\r\n\tTerrainType=TERRAIN_GRASS\r\nEndPlot\r\n");
        const std::string png = folder.File("huge.png");
        const cli_testing::ProgramResult result =
            cli_testing::RunProgram({"preview", "--png", png, map});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string picture = testing_support::ReadBytes(png);
        EXPECT_EQ(BigEndianAt(picture, 16), pixels) << "width";
        EXPECT_EQ(BigEndianAt(picture, 20), pixels) << "height";
        EXPECT_LT(result.peakKibibytes, kMostKibibytes);
    }
}

TEST(PictureSize, AMapWithoutPlotsIsRefusedAndNoPictureIsWritten) {
    const TempFolder folder;
    const std::string map = folder.Write("flat.CivBeyondSwordWBSave", MapHeader("100000000", "0"));
    const std::string png = folder.File("flat.png");
    const cli_testing::ProgramResult result =
        cli_testing::RunProgram({"preview", "--png", png, map});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("The map has no plots to draw: its width is 100000000 and its "
                              "height is 0."),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(testing_support::FromCorePath(png)));
}

}  // namespace
