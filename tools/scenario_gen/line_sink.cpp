/*
 * Gathers finished lines in a buffer that goes to the stream once it reaches 65536 bytes, with the
 * rest following in Finish, where the stream's state is tested.
 */
#include "line_sink.hpp"

#include <charconv>
#include <stdexcept>

namespace scenario_gen {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

LineSink::LineSink(std::ostream& out, LineEnd lineEnd)
    : out_(out), lineEnd_(lineEnd == LineEnd::CrLf ? "\r\n" : "\n") {
    // Fullness is tested only after a whole line, so the extra room lets the last one run past the
    // limit without a new allocation, if it is short.
    buffer_.reserve(kFlushSize + 256);
}

void LineSink::Finish() {
    Flush();
    out_.flush();
    if (!out_) {
        throw std::runtime_error("the scenario could not be written");
    }
}

void LineSink::Append(std::int32_t number) {
    // The longest number, -2147483648, takes 11 characters.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    buffer_.append(digits, result.ptr);
}

void LineSink::FlushWhenFull() {
    if (buffer_.size() >= kFlushSize) {
        Flush();
    }
}

void LineSink::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace scenario_gen
