#pragma once
// Whether a crop changes the scenario at all: the lines written, each with its CR LF, are
// compared with the scenario's stored bytes as they come, the scenario read alongside a block at
// a time. Once they differ, nothing more is read.

#include <string>
#include <string_view>

#include "crop/current_line.hpp"
#include "scenario/text_file.hpp"

namespace crop {

class SameBytesCheck : public LineSink {
  public:
    // Compares what is written to out with the file at path before it goes to out.
    // Throws scenario::EInOutError.
    SameBytesCheck(const std::string& path, LineSink& out);

    void WriteLine(std::string_view text) override;
    void WriteLines(std::string_view text, std::span<const LineEntry> lines) override;
    // Whether everything written is the whole file, byte for byte; asked once all is written.
    // Throws scenario::EInOutError.
    bool Same();

  private:
    void Compare(std::string_view written);

    LineSink& out_;
    scenario::LineReader stored_;
    // The stored bytes read and not yet compared.
    std::string_view pending_;
    bool differs_ = false;
};

}  // namespace crop
