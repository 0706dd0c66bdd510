#pragma once
// The read-back of a crop: the text that a crop writes is checked as it is written, so that a
// text the program would refuse never takes the scenario's place. Every line must pass the block
// structure check of the first pass and be no longer than a reader takes, and the whole must read
// as the summary reads a scenario, with the size that the crop gives the map. A crop and its dry
// run check what they write alike, and so refuse the same inputs with the same message.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "crop/block_structure.hpp"
#include "crop/current_line.hpp"
#include "scenario/summary.hpp"

namespace crop {

class ResultCheck : public LineSink {
  public:
    // Checks what is written to out before it goes there; expected is the size that the written
    // text must state, 0 along an axis whose size the scenario does not state.
    ResultCheck(LineSink& out, scenario::MapSize expected);
    // The same, telling summary what a summary of the written file would.
    ResultCheck(LineSink& out, scenario::MapSize expected, scenario::SummarySink& summary);

    // Throw CropError where the text breaks a check.
    void WriteLine(std::string_view text) override;
    void WriteLines(std::string_view text, std::span<const LineEntry> lines) override;
    // Throws CropError where the whole text breaks a check.
    void Finish();
    // The size that the text written states, as a summary of it reads it.
    const scenario::MapSize& WrittenSize() const { return written_; }

  private:
    void CheckLine(std::string_view line, const LineKeys& keys);
    // The summary takes the lines written in blocks, as it takes the blocks of a file.
    void KeepForSummary(std::string_view text);
    void CheckSummary(std::string_view stored);

    LineSink& out_;
    const scenario::MapSize expected_;
    BlockStructureCheck structure_;
    std::int64_t lineNumber_ = 0;
    scenario::IgnoringSummarySink noSummary_;
    scenario::MapSize written_;
    scenario::SummaryLines summary_;
    std::unique_ptr<char[]> unsummarised_;
    std::size_t unsummarisedBytes_ = 0;
};

}  // namespace crop
