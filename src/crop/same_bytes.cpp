/*
 * Passes written lines on while matching them against a file's bytes, however the two sides are
 * divided. Compare keeps the unmatched rest of a stored block in pending_ between calls.
 */
#include "crop/same_bytes.hpp"

#include <algorithm>

#include "scenario/scenario_keys.hpp"

namespace crop {

SameBytesCheck::SameBytesCheck(const std::string& path, LineSink& out) : out_(out), stored_(path) {}

void SameBytesCheck::WriteLine(std::string_view text) {
    WriteLines(text, {});
}

void SameBytesCheck::WriteLines(std::string_view text, std::span<const LineEntry> lines) {
    Compare(text);
    // Breaks inside text are already part of it; only the last line's is added.
    Compare(scenario::keys::kLineBreak);
    out_.WriteLines(text, lines);
}

void SameBytesCheck::Compare(std::string_view written) {
    while (!differs_ && !written.empty()) {
        if (pending_.empty()) {
            if (stored_.AtEnd()) {
                differs_ = true;
                return;
            }
            pending_ = stored_.ReadStoredLines();
        }
        // With 10 bytes pending and 4 written, 6 wait for the next call.
        const std::size_t length = std::min(pending_.size(), written.size());
        differs_ = pending_.substr(0, length) != written.substr(0, length);
        pending_.remove_prefix(length);
        written.remove_prefix(length);
    }
}

bool SameBytesCheck::Same() {
    // Stored bytes left over mean the file is longer.
    return !differs_ && pending_.empty() && stored_.AtEnd();
}

}  // namespace crop
