#pragma once
// Builds UTF-16 desc text: keys, tags and narrow strings widened byte by byte, UTF-16 values
// written unchanged.

#include "Engine/Desc/BasicDescWriter.h"

#include <string_view>

namespace Engine
{

class WideDescWriter : public BasicDescWriter<char16_t, WideDescWriter>
{
public:
    // Through SafeValue, like WriteString.
    WideDescWriter& WriteNarrowString(std::string_view key, std::string_view value);
    WideDescWriter& WriteNarrow(std::string_view text);
};

extern template class BasicDescWriter<char16_t, WideDescWriter>;

} // namespace Engine
