/*
 * Holds one process-wide reader, empty until installed; the caller's bytes are cleared first, so
 * without a reader they come back empty.
 */
#include "Engine/Platform/PlatformFileReader.h"

namespace Engine
{
namespace
{
PlatformFileReader& Reader()
{
    static PlatformFileReader reader;
    return reader;
}
} // namespace

void SetPlatformFileReader(PlatformFileReader reader)
{
    Reader() = std::move(reader);
}

bool ReadPlatformFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    return Reader() && Reader()(path, bytes);
}
} // namespace Engine
