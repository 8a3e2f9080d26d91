/*
 * Adds narrow text to a UTF-16 document: keyed values pass through DescWriter::SafeValue first,
 * free text does not.
 */
#include "Engine/Desc/WideDescWriter.h"

#include "Engine/Desc/DescWriter.h"

namespace Engine
{

WideDescWriter& WideDescWriter::WriteNarrowString(std::string_view key, std::string_view value)
{
    return WriteNarrowValue(key, DescWriter::SafeValue(value));
}

WideDescWriter& WideDescWriter::WriteNarrow(std::string_view text)
{
    AppendNarrow(text);
    return *this;
}

} // namespace Engine
