// Reads arbitrary text as a level decoration file with the game's
// reader and writes it back with its writer: what is written must read back to itself.
// Fuzz seeds: fuzz/corpus/decorations

#include "tests/support/SaveRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveRoundTrip::CheckRoundTrip(SaveRoundTrip::Format::Decorations, data, size);
    return 0;
}
