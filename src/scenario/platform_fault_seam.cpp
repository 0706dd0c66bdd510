#include "scenario/platform_fault_seam.hpp"

#include <array>

namespace scenario::platform::fault_seam {

namespace {

constexpr std::size_t kOperations = 6;

struct Plan {
    Operation operation = Operation::Create;
    int call = 0;
    int error = 0;
    std::array<int, kOperations> calls{};
};

Plan& ThePlan() {
    static Plan plan;
    return plan;
}

std::size_t Index(Operation operation) {
    return static_cast<std::size_t>(operation);
}

}  // namespace

void Arm(Operation operation, int call, int error) {
    ThePlan() = Plan{operation, call, error, {}};
}

int Calls(Operation operation) {
    return ThePlan().calls[Index(operation)];
}

int InjectedError(Operation operation) {
    Plan& plan = ThePlan();
    const int call = ++plan.calls[Index(operation)];
    return operation == plan.operation && call == plan.call ? plan.error : 0;
}

}  // namespace scenario::platform::fault_seam
