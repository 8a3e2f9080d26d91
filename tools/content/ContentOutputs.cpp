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

const std::vector<ContentOutput>& ContentOutputs()
{
    static const std::vector<ContentOutput> outputs = {
        {"sounds", SoundGenerator::Generate},
        {"textures", TextureGenerator::Generate},
        {"board_textures", BoardTextureGenerator::Generate},
        {"skeletons", SkeletonGenerator::Generate},
        {"fonts", FontGenerator::Generate},
        {"water_textures", WaterTextures::Generate},
        {"decor_textures", LevelDecorTextures::Generate},
    };
    return outputs;
}

const ContentOutput* FindContentOutput(const std::string& name)
{
    const std::vector<ContentOutput>& outputs = ContentOutputs();
    const auto it = std::find_if(outputs.begin(), outputs.end(),
                                 [&](const ContentOutput& output) { return name == output.name; });
    return it != outputs.end() ? &*it : nullptr;
}

} // namespace Content
