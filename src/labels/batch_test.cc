#include "batch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "processor.h"

namespace {

// Start-up takes the first path this processor runs; the last one runs on
// every x86-64 processor, and each one is taken on some processor: no path
// before it needs only what it needs.
TEST(BatchPaths, EachIsTakenWhereItIsTheBestThatRuns) {
  // The widest this processor has, as its own features say.
  __builtin_cpu_init();
  const bool avx2 =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  const char* const widest = avx2 && __builtin_cpu_supports("avx512f")
                                 ? "avx512"
                             : avx2 ? "avx2"
                                    : "sse2";
  EXPECT_STREQ(fastest_batch_path().name, widest);
  // Where the processor is known (an emulated one), what it takes.
  if (const char* expected = std::getenv("CZOLOWKI_EXPECTED_PATH")) {
    EXPECT_STREQ(fastest_batch_path().name, expected);
  }
  EXPECT_EQ(kBatchPaths[std::size(kBatchPaths) - 1]->needs, kSse2);
  std::set<std::string> names;
  for (std::size_t i = 0; i < std::size(kBatchPaths); ++i) {
    EXPECT_TRUE(names.insert(kBatchPaths[i]->name).second)
        << kBatchPaths[i]->name;
    for (std::size_t j = i + 1; j < std::size(kBatchPaths); ++j)
      EXPECT_NE(kBatchPaths[i]->needs & ~kBatchPaths[j]->needs, 0u)
          << kBatchPaths[j]->name << " is never taken after "
          << kBatchPaths[i]->name;
  }
}

// The check at start-up asks for every feature a path's code may use.
TEST(BatchPaths, NeedWhatTheirNamesSay) {
  const struct {
    const BatchPath& path;
    std::uint32_t features;
  } kCases[] = {
      {kSse2Path, kSse2},
      {kAvx2Path, kAvx2 | kAvx | kBmi | kBmi2 | kPopcnt},
      {kAvx512Path, kAvx512f | kAvx2 | kAvx | kBmi | kBmi2 | kPopcnt},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.path.needs & c.features, c.features) << c.path.name;
  EXPECT_TRUE(has_features(kSse2));
}

}  // namespace
