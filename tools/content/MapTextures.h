#pragma once
// Draws the map's pictures: the level mounts and their overlays, the star rows, the band behind
// the resource bar, the requests badge, and the background pictures of each stage (a meadow with
// a winding path under the level icons, the last stage rising into the sky), each where its stage
// layout puts it.

#include "LayoutFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

class MapTextures
{
public:
    // A level icon of a stage layout, at its centre in layout units.
    struct Icon
    {
        const char* name;
        float x;
        float y;
    };

    // The icons of "map_stage" + stage + ".desc" that the stage's path runs under, main levels in
    // play order first, at the centres of their controls.
    static std::vector<Icon> StageIcons(LayoutFiles& layouts, int stage);
    // Writes them under dataDir/textures; unchanged files stay untouched. False, writing nothing,
    // when a control they are placed by is missing.
    static bool Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                         std::string& error);
};

} // namespace Content
