#pragma once
// Every picture of the program as a texture record found by file name, loaded at its first
// bind, and the texture atlases.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class Texture;
class TextureAtlas;

class TextureManager
{
public:
    // A record for every image of the file index.
    static void RegisterAllImages();
    static Texture* GetOrCreate(const std::string& name);
    static Texture* FindTexture(std::string_view name);
    // The exact name, else the same stem as .webp, else as .pvr; null for "".
    static Texture* GetTexture(const std::string& name);
    static Texture* GetTextureVariant(const std::string& name, const std::string& suffix);
    static Texture* GetLocalizedTexture(const std::string& name, const std::string& suffix);
    // Decodes and uploads (its atlas page for an atlas sprite) with the graphics layer's
    // current wrap number, then refreshes the UVs.
    static void LoadTexture(Texture* texture);
    // Told the file name of every picture decoded; none by default (tests count decodes).
    static void SetDecodeObserver(std::function<void(const std::string&)> observer);
    static void SetAlphaMaskNames(const std::vector<std::string>& names);
    static int RoundUpPow2(int size);

    static void LoadAtlases(const std::string& suffixA, const std::string& suffixB);
    static void RebuildAtlases(const std::vector<std::string>& files, const std::string& suffixA,
                               const std::string& suffixB);
    static TextureAtlas* CreateAtlas(const std::string& file, const std::string& suffixA,
                                     const std::string& suffixB);
    static void DestroyAtlas(TextureAtlas* atlas);
    static TextureAtlas* FindAtlas(const std::string& name);
    static TextureAtlas* FindAtlasWithSuffix(const std::string& file);

    static void UnloadAll();
    static void DeleteAll();
    static void DeleteAllAtlases();
    static void StaticInit();
    static void Shutdown();

    static const std::vector<std::unique_ptr<Texture>>& Textures();
    static const std::vector<std::unique_ptr<TextureAtlas>>& Atlases();
    static const std::string& CurrentAtlasSuffix();
};
} // namespace Engine
