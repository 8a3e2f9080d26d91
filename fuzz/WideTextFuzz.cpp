// Feeds arbitrary file bytes to the UTF-16 and narrow decoders and to the string-table reader.
// Fuzz seeds: data:*.txt data:*.desc data:*.lvl content

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Strings/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool descramble : {false, true})
    {
        std::u16string text;
        if (Engine::DecodeWideText(data, size, text, descramble))
        {
            Engine::WideToUtf8(text);
            Engine::StringTable::LoadText(text);
            Engine::StringTable::Clear();
        }
        std::string narrow;
        Engine::DecodeText(data, size, narrow, descramble);
        Engine::DecodeHexEscapes(narrow);
        Engine::Utf8ToWide(narrow);
    }
    return 0;
}
