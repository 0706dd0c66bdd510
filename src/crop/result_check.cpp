#include "crop/result_check.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "crop/crop_error.hpp"
#include "scenario/scenario_keys.hpp"
#include "scenario/text_file.hpp"

namespace crop {

namespace {

// A failure to read the text written refuses it.
[[noreturn]] void RefuseResult(std::exception_ptr failure) {
    throw CropError(CropError::Kind::ResultUnreadable, std::move(failure));
}

}  // namespace

namespace {

// How much written text the summary takes at once.
constexpr std::size_t kSummaryBlock = 64 * 1024;

}  // namespace

ResultCheck::ResultCheck(LineSink& out, scenario::MapSize expected)
    : ResultCheck(out, expected, noSummary_) {}

ResultCheck::ResultCheck(LineSink& out, scenario::MapSize expected, scenario::SummarySink& summary)
    : out_(out),
      expected_(expected),
      summary_(summary, written_),
      unsummarised_(std::make_unique_for_overwrite<char[]>(kSummaryBlock)) {}

void ResultCheck::WriteLine(std::string_view text) {
    WriteLines(text, {});
}

// A text whose lines are not known is split where a reader of the written file splits it.
void ResultCheck::WriteLines(std::string_view text, std::span<const LineEntry> lines) {
    if (lines.empty()) {
        for (std::string_view rest = text;;) {
            const std::size_t end = rest.find(scenario::keys::kLineBreak);
            const std::string_view line = rest.substr(0, end);
            CheckLine(line, LineKeys::Of(line, structure_.Current()));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + scenario::keys::kLineBreak.size());
        }
    } else {
        std::string_view rest = text;
        for (const LineEntry& entry : lines) {
            CheckLine(rest.substr(0, entry.length), entry.keys);
            rest.remove_prefix(std::min(rest.size(), entry.length + 2));
        }
    }
    KeepForSummary(text);
    out_.WriteLines(text, lines);
}

void ResultCheck::CheckLine(std::string_view line, const LineKeys& keys) {
    ++lineNumber_;
    if (line.size() > scenario::kMaxLineLength) {
        RefuseResult(std::make_exception_ptr(scenario::LineTooLongError(lineNumber_)));
    }
    try {
        structure_.Take(line, keys);
    } catch (const CropError&) {
        RefuseResult(std::current_exception());
    }
}

// Each line is kept with an LF, as a file stores it; the summary drops the CRs of its line
// breaks. A text longer than a block is taken alone.
void ResultCheck::KeepForSummary(std::string_view text) {
    if (unsummarisedBytes_ + text.size() + 1 > kSummaryBlock) {
        CheckSummary({unsummarised_.get(), unsummarisedBytes_});
        unsummarisedBytes_ = 0;
    }
    if (text.size() + 1 > kSummaryBlock) {
        CheckSummary(text);
        return;
    }
    std::memcpy(unsummarised_.get() + unsummarisedBytes_, text.data(), text.size());
    unsummarisedBytes_ += text.size();
    unsummarised_[unsummarisedBytes_++] = '\n';
}

void ResultCheck::CheckSummary(std::string_view stored) {
    try {
        summary_.TakeStored(stored);
    } catch (const std::exception&) {
        RefuseResult(std::current_exception());
    }
}

void ResultCheck::Finish() {
    CheckSummary({unsummarised_.get(), unsummarisedBytes_});
    unsummarisedBytes_ = 0;
    try {
        structure_.Finish();
    } catch (const CropError&) {
        RefuseResult(std::current_exception());
    }
    if (written_.GridWidth != expected_.GridWidth || written_.GridHeight != expected_.GridHeight) {
        throw CropError(CropError::Kind::ResultSizeChanged);
    }
}

}  // namespace crop
