/*
 * Makes a uniquely named temporary folder and removes it with its contents, derives a map's
 * settings from its side, and reads the process's peak memory.
 */
#include "bench_support.hpp"

#include <sys/resource.h>

#include <cstdlib>
#include <stdexcept>

namespace bench_support {

BenchFolder::BenchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX"));
    // mkdtemp writes the final name over the X's in pattern, so path_ is set only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a folder for the generated scenarios");
    }
    path_ = pattern;
}

BenchFolder::~BenchFolder() {
    // With an error code, a failed removal doesn't throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

scenario_gen::GeneratorOptions MapOptions(std::int32_t side) {
    scenario_gen::GeneratorOptions options;
    options.width = side;
    options.height = side;
    options.players = 18;
    options.slots = 18;
    options.settlers = 2;
    options.otherUnits = 3;
    options.seed = static_cast<std::uint32_t>(side);
    return options;
}

double PeakResidentMebibytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Takes ru_maxrss as KiB, Linux's unit: 204800 gives 200.
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMiB;
}

}  // namespace bench_support
