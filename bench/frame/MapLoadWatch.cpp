/*
 * Records what each frame of the map's loading cost and which pictures it decoded. The texture
 * manager's decode observer gathers names in decoding_ as they come, and AfterFrame files them
 * with the frame that has just ended. Report takes the frame with the highest main thread time and
 * decodes its pictures again through DecodeAll, with and without the table of facts, to compare
 * the medians.
 */
#include "MapLoadWatch.h"

#include "FrameMeter.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/PictureFacts.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Rounds of decoding the costliest frame's pictures each way.
constexpr int kRounds = 15;
// What the facts say, kept so that nothing of their finding is left out as unused.
volatile int64_t opaqueTexelsSeen = 0;

// The cast gives null for an empty Loader as well as for a loader of another type, so other uses
// of the loading scene don't count.
bool MapLoading()
{
    return SceneManager::CurrentScene == &TheLoadingScene() &&
           dynamic_cast<const MapLoader*>(TheLoadingScene().Loader.get()) != nullptr;
}

// The sprites of the pages among the pictures, as the texture manager places them.
std::vector<const Engine::AtlasSprite*> SpritesOf(const std::string& page)
{
    // The pointers lead into the texture manager's own atlases and hold only while those lists
    // stay unchanged.
    std::vector<const Engine::AtlasSprite*> sprites;
    for (const auto& atlas : Engine::TextureManager::Atlases())
    {
        if (atlas->page != nullptr && atlas->page->name == page)
        {
            for (const Engine::AtlasSprite& sprite : atlas->sprites)
            {
                sprites.push_back(&sprite);
            }
        }
    }
    return sprites;
}

// The main thread's time to decode the pictures and know their facts, from the table or by a
// scan of every texel.
double DecodeAll(const std::vector<std::string>& names, const Engine::PictureFacts& table,
                 bool fromTable)
{
    double spent = 0.0;
    for (const std::string& name : names)
    {
        size_t length = 0;
        const uint8_t* bytes = Engine::FileSystem::GetData(name, length);
        if (bytes == nullptr)
        {
            continue;
        }
        const std::vector<const Engine::AtlasSprite*> sprites = SpritesOf(name);
        // The clock starts after the bytes are fetched and the sprites looked up, so neither is in
        // the figure. Decoding, the table's lookup and the facts are.
        const double start = MainThreadMs();
        Engine::TextureImage image;
        Engine::DecodeTextureFile(Engine::GetFileExtension(name), bytes, length, true, image);
        const Engine::PictureFacts::Entry* entry =
            fromTable ? table.Of(name, bytes, length, image) : nullptr;
        // The same calls serve both ways, for the whole picture and then for each sprite's
        // rectangle, so only the entry passed in differs between the timings.
        int64_t texels =
            Engine::PictureFacts::Part(entry, image, 0, 0, image.width, image.height).opaqueTexels;
        for (const Engine::AtlasSprite* sprite : sprites)
        {
            texels += Engine::PictureFacts::Part(entry, image, sprite->offsetX, sprite->offsetY,
                                                 sprite->width, sprite->height)
                          .opaqueTexels;
        }
        opaqueTexelsSeen = texels;
        spent += MainThreadMs() - start;
        Engine::FileSystem::Release(name);
    }
    return spent;
}
} // namespace

MapLoadWatch::MapLoadWatch()
{
    // The observer holds this object's address, so the object must stay where it is until the
    // destructor takes the observer away.
    Engine::TextureManager::SetDecodeObserver([this](const std::string& name)
                                              { decoding_.push_back(name); });
}

MapLoadWatch::~MapLoadWatch()
{
    Engine::TextureManager::SetDecodeObserver({});
}

void MapLoadWatch::AfterFrame()
{
    const double cpu = CpuMs();
    const double main = MainThreadMs();
    if (cpu_ >= 0.0 && MapLoading())
    {
        frames_.push_back({cpu - cpu_, main - main_, decoding_});
    }
    // Names and readings are renewed even when the frame was not recorded. Otherwise the first
    // loading frame would be charged with the pictures and the time of frames before it.
    decoding_.clear();
    cpu_ = cpu;
    main_ = main;
}

void MapLoadWatch::Report(double layerMs) const
{
    if (frames_.empty())
    {
        std::printf("\nthe map's loading: no frame seen\n");
        return;
    }
    // Frames are ranked by main thread time, not by the process's, so the cpu figure printed
    // beside it need not be the highest one.
    const auto worst =
        std::max_element(frames_.begin(), frames_.end(),
                         [](const Frame& a, const Frame& b) { return a.mainMs < b.mainMs; });
    std::printf("\nthe map's loading: %zu frames; the costliest: %.1f ms cpu, %.1f ms main "
                "thread (%.2f and %.2f layers), %zu pictures decoded\n",
                frames_.size(), worst->cpuMs, worst->mainMs, worst->cpuMs / layerMs,
                worst->mainMs / layerMs, worst->decoded.size());
    std::string text;
    Engine::PictureFacts table;
    if (!Engine::FileSystem::ReadText(Engine::PictureFacts::kFileName, text, false) ||
        !table.Read(text))
    {
        std::printf("the map's loading: no table of the pictures' facts\n");
        return;
    }
    std::vector<double> read;
    std::vector<double> scanned;
    for (int round = 0; round < kRounds; ++round)
    {
        // Each way first as often.
        const bool tableFirst = round % 2 == 0;
        const double first = DecodeAll(worst->decoded, table, tableFirst);
        const double second = DecodeAll(worst->decoded, table, !tableFirst);
        // The times go back to the way they belong to: in round 1 the scan runs first, so first is
        // put into scanned.
        read.push_back(tableFirst ? first : second);
        scanned.push_back(tableFirst ? second : first);
    }
    const double withTable = Median(read);
    const double withScan = Median(scanned);
    std::printf("its pictures decoded out of a frame, medians of %d rounds: facts from the table "
                "%.1f ms, found by a scan %.1f ms, %.2f of it\n",
                kRounds, withTable, withScan, withScan > 0.0 ? withTable / withScan : 0.0);
}
