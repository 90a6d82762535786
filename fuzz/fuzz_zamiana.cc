// Arbitrary bytes as a field: zamiana against formatted stream extraction,
// which must give the same double, bit for bit.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "labels.h"
#include "oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string field(reinterpret_cast<const char*>(data), size);
  const double fast = zamiana(field);
  const double plain = zamiana_stream(field);
  if (std::memcmp(&fast, &plain, sizeof fast) != 0) {
    std::fprintf(stderr, "fuzz_zamiana: %a against %a\n", fast, plain);
    std::abort();
  }
  return 0;
}
