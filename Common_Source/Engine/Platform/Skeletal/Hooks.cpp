/*
 * Holds the installed hooks in function-local statics, created on first use, so installing them
 * does not depend on the initialisation order of other globals.
 */
#include "Engine/Platform/Skeletal/Hooks.h"

#include <utility>

namespace Skeletal
{
namespace
{

FileReader& InstalledReader()
{
    static FileReader reader;
    return reader;
}

TextureHooks& InstalledTextureHooks()
{
    static TextureHooks hooks;
    return hooks;
}

} // namespace

void SetFileReader(FileReader reader)
{
    InstalledReader() = std::move(reader);
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    // Clearing first means a call without a reader leaves no stale bytes.
    bytes.clear();
    const FileReader& reader = InstalledReader();
    return reader && reader(path, bytes);
}

void SetTextureHooks(TextureHooks hooks)
{
    InstalledTextureHooks() = std::move(hooks);
}

const TextureHooks& GetTextureHooks()
{
    return InstalledTextureHooks();
}

} // namespace Skeletal
