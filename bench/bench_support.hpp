#pragma once
// What the benchmarks share: the sizes they run, a folder for the scenarios they generate, the
// generator's settings for a benchmark map, and the process's peak memory.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "generator.hpp"

namespace bench_support {

inline constexpr std::array<std::int32_t, 3> kSides{100, 500, 1000};
inline constexpr double kMiB = 1024.0 * 1024.0;

// A folder of its own under the system's temporary folder, removed at the end of the run.
class BenchFolder {
  public:
    // Throws std::runtime_error when the folder cannot be made.
    explicit BenchFolder(const std::string& prefix);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// A side x side map with eighteen players, each with a team, two settlers and three other units.
scenario_gen::GeneratorOptions MapOptions(std::int32_t side);

double PeakResidentMebibytes();

}  // namespace bench_support
