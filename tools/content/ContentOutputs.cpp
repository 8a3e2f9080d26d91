/*
 * Holds the table that maps an output's name to the function that makes it. Generators that need
 * no layouts are wrapped by FromCode, so each entry has the same signature and a caller can run
 * any of them alike.
 */
#include "ContentOutputs.h"

#include "BoardTextureGenerator.h"
#include "FontGenerator.h"
#include "LevelDecorTextures.h"
#include "SkeletonGenerator.h"
#include "SoundGenerator.h"
#include "TextureGenerator.h"
#include "WaterTextures.h"

#include <algorithm>

namespace Content
{

namespace
{

// An output made from the builder's code alone.
template <bool (*Make)(const std::filesystem::path&, std::string&)>
bool FromCode(LayoutFiles&, const std::filesystem::path& dataDir, std::string& error)
{
    return Make(dataDir, error);
}

} // namespace

const std::vector<ContentOutput>& ContentOutputs()
{
    // Built on the first call and never changed afterwards, so the pointers FindContentOutput
    // returns into it stay valid.
    static const std::vector<ContentOutput> outputs = {
        {"sounds", FromCode<SoundGenerator::Generate>},
        {"textures", TextureGenerator::Generate},
        {"board_textures", FromCode<BoardTextureGenerator::Generate>},
        {"skeletons", SkeletonGenerator::Generate},
        {"fonts", FromCode<FontGenerator::Generate>},
        {"water_textures", FromCode<WaterTextures::Generate>},
        {"decor_textures", FromCode<LevelDecorTextures::Generate>},
    };
    return outputs;
}

const ContentOutput* FindContentOutput(const std::string& name)
{
    const std::vector<ContentOutput>& outputs = ContentOutputs();
    // The string is compared with the entry's characters, in exact letter case.
    const auto it = std::find_if(outputs.begin(), outputs.end(),
                                 [&](const ContentOutput& output) { return name == output.name; });
    return it != outputs.end() ? &*it : nullptr;
}

} // namespace Content
