#pragma once

#include <functional>
#include <string>

namespace Skeletal
{

struct AtlasPage;

// The runtime never opens files or talks to the graphics layer itself: the engine installs
// these hooks once, tests install recording ones.

// Fills the bytes of the file and answers true; false when it is missing or unreadable.
using FileReader = std::function<bool(const std::string& path, std::string& bytes)>;

// Page textures: create stores the engine's texture in the page's rendererObject; release
// frees it. Either may be empty, then pages simply carry no texture.
struct TextureHooks
{
    std::function<void(AtlasPage& page, const std::string& path)> createPageTexture;
    std::function<void(AtlasPage& page)> releasePageTexture;
};

void SetFileReader(FileReader reader);
// Reads through the installed reader; false without one.
[[nodiscard]] bool ReadFile(const std::string& path, std::string& bytes);

void SetTextureHooks(TextureHooks hooks);
const TextureHooks& GetTextureHooks();

} // namespace Skeletal
