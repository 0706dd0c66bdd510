/*
 * Turns on interleaving before the run, gathers the "min" aggregates as they are reported, and
 * afterwards divides one benchmark's time by another's.
 */
#include "fastest_runs.hpp"

namespace bench_support {

bool InitializeInterleaved(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    // Stands right after the program name, so argv must hold at least that.
    args.insert(args.begin() + 1, interleaved.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    // Initialize has taken out the options it knows and lowered count.
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

void FastestTimes::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" &&
            !run.error_occurred && run.iterations > 0) {
            // function_name lacks suffixes such as /repeats:5, so lookups use the registered name,
            // like "summary/100x100".
            seconds_[run.run_name.function_name] =
                run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> FastestTimes::Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<double> FastestTimes::Ratio(const std::string& work, const std::string& base) const {
    const auto timed = Seconds(work);
    const auto against = Seconds(base);
    // A missing time or a zero base gives no ratio.
    if (!timed || !against || *against <= 0) {
        return std::nullopt;
    }
    return *timed / *against;
}

}  // namespace bench_support
