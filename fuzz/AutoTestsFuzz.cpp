// Feeds arbitrary text to the reader of "autotests.desc" and formats every test it takes.
// Fuzz seeds: fuzz/corpus/autotests

#include "game/play/AutoTest.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AutoTestList.clear();
    AutoTest::LoadText(std::string(reinterpret_cast<const char*>(data), size));
    for (const AutoTest& test : AutoTestList)
    {
        if (test.ResultsText().empty() || test.GoodHintsPctg < 0 || test.GoodHintsPctg > 100)
        {
            __builtin_trap();
        }
        std::tm local{};
        AutoTest::ResultFileName(test.Level, local);
    }
    return 0;
}
