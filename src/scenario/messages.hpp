#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace scenario {

// A failure whose message may quote scenario bytes, NUL included. what() ends at the first NUL
// byte, so the whole message is kept beside it.
class ScenarioFailure : public std::runtime_error {
  public:
    explicit ScenarioFailure(const std::string& message)
        : std::runtime_error(message), message_(message) {}
    const std::string& Message() const { return message_; }

  private:
    std::string message_;
};

// The whole message of a failure: a ScenarioFailure's own, what() of any other.
std::string MessageOf(const std::exception& failure);

// A failure's message as it is shown: a message that ends in a letter, a digit or any other
// character above "." gets a full stop; an empty one stays empty.
std::string WithFullStop(std::string_view message);

}  // namespace scenario
