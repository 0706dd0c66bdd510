#pragma once
// Scenario lines out to a stream: each line is assembled from texts and integers and ended by
// the chosen line end; the bytes go out in large writes.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "generator.hpp"

namespace scenario_gen {

class LineSink {
  public:
    LineSink(std::ostream& out, LineEnd lineEnd);

    template <typename... Parts>
    void Line(const Parts&... parts) {
        (Append(parts), ...);
        Append(lineEnd_);
        FlushWhenFull();
    }

    // Writes out everything held. Throws std::runtime_error when the stream has failed.
    void Finish();

  private:
    void Append(std::string_view text) { buffer_.append(text); }
    void Append(std::int32_t number);
    void FlushWhenFull();
    void Flush();

    std::ostream& out_;
    std::string_view lineEnd_;
    std::string buffer_;
};

}  // namespace scenario_gen
