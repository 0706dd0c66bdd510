/*
 * Keeps faults and call counts in one process-wide plan; Arm replaces it whole, so FailEveryCall
 * has to follow Arm.
 */
#include "scenario/platform_fault_seam.hpp"

#include <array>
#include <vector>

namespace scenario::platform::fault_seam {

namespace {

// Must match the number of Operation's enumerators, whose values index the counts unchecked.
constexpr std::size_t kOperations = 8;
// The call number of a failure that every call meets.
constexpr int kEveryCall = -1;

struct Fault {
    Operation operation;
    int call;
    int error;
};

struct Plan {
    std::vector<Fault> faults;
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
    ThePlan() = Plan{{Fault{operation, call, error}}, {}};
}

void FailEveryCall(Operation operation, int error) {
    ThePlan().faults.push_back(Fault{operation, kEveryCall, error});
}

int Calls(Operation operation) {
    return ThePlan().calls[Index(operation)];
}

int InjectedError(Operation operation) {
    Plan& plan = ThePlan();
    // Counted first, so calls run from 1 and a fault armed for call 0 never matches.
    const int call = ++plan.calls[Index(operation)];
    // The first match wins, so Arm's fault outranks those added after it.
    for (const Fault& fault : plan.faults) {
        if (fault.operation == operation && (fault.call == call || fault.call == kEveryCall)) {
            return fault.error;
        }
    }
    return 0;
}

}  // namespace scenario::platform::fault_seam
