#pragma once
// A page texture and named rectangles on it. Each rectangle is a texture record of its own
// whose UV offset and scale select its part of the page.

#include <string>
#include <vector>

namespace Engine
{
class Texture;
class DescNode;

struct AtlasSprite
{
    std::string name;
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;

    void Read(const DescNode& node);
};

class TextureAtlas
{
public:
    // Reads stem + A + "." + extension, else stem + B + "." + extension, else the file itself.
    void Load(const std::string& file, const std::string& suffixA, const std::string& suffixB);
    // An atlas description; a first block other than "<TextureAtlas>" leaves the atlas empty.
    void LoadText(const std::string& text);
    // At its sorted place; a name already present keeps the first sprite.
    void AddSprite(const AtlasSprite& sprite);
    const AtlasSprite* FindSprite(const std::string& spriteName) const;
    void UpdateSpriteUVs();

    std::string name;
    std::string pageName;
    Texture* page = nullptr;
    std::vector<AtlasSprite> sprites;

private:
    void ReadSprites(DescNode& document);
};
} // namespace Engine
