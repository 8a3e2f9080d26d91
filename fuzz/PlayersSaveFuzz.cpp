// Reads arbitrary text as "players.txt" (its UTF-16 units, descrambled) with the game's
// reader and writes it back with its writer: what is written must read back to itself.
// Fuzz seeds: fuzz/corpus/players

#include "tests/support/SaveRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SaveRoundTrip::CheckRoundTrip(SaveRoundTrip::Format::Players, data, size);
    return 0;
}
