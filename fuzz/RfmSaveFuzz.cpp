// Reads arbitrary text as "rfm.txt" with the game's reader and writes it back with the game's
// writer: what is written must read back to itself.
// Fuzz seeds: fuzz/corpus/rfm

#include "tests/support/SaveRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveRoundTrip::CheckRoundTrip(SaveRoundTrip::Format::Rfm, data, size);
    return 0;
}
