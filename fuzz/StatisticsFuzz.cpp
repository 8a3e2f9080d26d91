// Feeds arbitrary text to the statistics reader as a loaded "statistics.txt", merges it twice
// and writes the result back, which must read back to itself.
// Fuzz seeds: fuzz/corpus/statistics tests/fixtures/profile/stats:*.txt

#include "game/profile/Statistics.h"
#include "tests/support/SaveRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Statistics statistics;
    statistics.ParseJson(text);
    const std::string once = statistics.ToText();
    statistics.ParseJson(text);
    // Merging by maxima: the same file twice changes nothing.
    if (statistics.ToText() != once)
    {
        __builtin_trap();
    }
    SaveRoundTrip::CheckRoundTrip(SaveRoundTrip::Format::Statistics, data, size);
    return 0;
}
