#pragma once
// Frame-grid sprite animations: a texture divided into SizeX x SizeY equal frames, a frame
// time and a tint, described by "<Sprite>" blocks of desc files.

#include "Engine/Core/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
class DescNode;

class SpriteSheet
{
public:
    // SizeX, SizeY and Time below 1 (or text) become 1: callers divide by each.
    void Read(const DescNode& node);
    // Frames run row by row from the top-left.
    Rect FrameUV(int frame) const;

    std::string name;
    int sizeX = 1;
    int sizeY = 1;
    int time = 500;
    std::string textureName;
    Texture* texture = nullptr;
    Color color = ColorWhite;
};

class SpriteSheets
{
public:
    // Every "<Sprite>" block of the file, read descrambled; a missing file adds nothing.
    static void Load(const std::string& fileName);
    // The first definition of a name wins.
    static SpriteSheet* Create(const DescNode& node);
    static void ResolveTextures(const std::string& suffix);
    static SpriteSheet* Find(const std::string& name);
    static void DeleteAll();
    static const std::vector<std::unique_ptr<SpriteSheet>>& All();
};
} // namespace Engine
