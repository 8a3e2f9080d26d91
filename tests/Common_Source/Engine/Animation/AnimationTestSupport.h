#pragma once
// A data folder with a small skeleton and its atlas, a recording renderer, and page textures
// that count as loaded, for the wrapper and cache tests.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Animation/SpineBatch.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "support/FileSystemTest.h"
#include "support/RecordingRenderer.h"

#include <memory>
#include <string>

namespace Engine::Testing
{

// Page one holds three 10 x 10 regions, page two one. Slot order: "a" and "b" normal on page
// one, "glow" additive between them in the draw order, "mesh" on page two, "clip" clipping
// nothing, "empty" showing nothing.
inline const char* const kTestAtlas = R"(
page1.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
red
  rotate: false
  xy: 0, 0
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
green
  rotate: false
  xy: 10, 0
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1
blue
  rotate: false
  xy: 20, 0
  size: 10, 10
  orig: 10, 10
  offset: 0, 0
  index: -1

page2.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
skin
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
)";

inline const char* const kTestSkeleton = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [
  { "name": "root" },
  { "name": "body", "parent": "root", "x": 100, "y": 50 }
],
"slots": [
  { "name": "a", "bone": "body", "attachment": "red", "color": "ff800080" },
  { "name": "glow", "bone": "body", "attachment": "green", "blend": "additive" },
  { "name": "b", "bone": "body", "attachment": "blue" },
  { "name": "mesh", "bone": "root", "attachment": "skin" },
  { "name": "empty", "bone": "root" }
],
"skins": {
  "default": {
    "a": { "red": { "width": 20, "height": 10, "color": "ffffff80" } },
    "glow": { "green": { "width": 10, "height": 10 } },
    "b": { "blue": { "width": 10, "height": 10 } },
    "mesh": { "skin": { "type": "mesh", "uvs": [ 0, 1, 0, 0, 1, 0 ], "triangles": [ 0, 1, 2 ],
              "vertices": [ 0, 0, 0, 16, 16, 16 ], "hull": 3 } }
  },
  "other": {
    "a": { "red": { "path": "green", "width": 40, "height": 40 } }
  }
},
"events": { "play_sound": {}, "step": {} },
"animations": {
  "once": {
    "bones": { "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } },
    "events": [ { "time": 0.5, "name": "play_sound", "string": "boom.ogg" },
                { "time": 0.6, "name": "step", "string": "ignored.ogg" } ]
  },
  "two": {
    "bones": { "body": { "translate": [ { "time": 0, "x": 0 }, { "time": 2, "x": 20 } ] } }
  },
  "hide": {
    "slots": { "b": { "attachment": [ { "time": 0, "name": null } ] } }
  },
  "reorder": {
    "drawOrder": [ { "time": 0, "offsets": [ { "slot": "b", "offset": -2 } ] } ]
  }
}
})";

class AnimationTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        TextureManager::StaticInit();
        SpineBatch::Vertices.clear();
        Graphics::ScreenWidth = 1024.0f;
        Graphics::ScreenHeight = 768.0f;
        for (const char* page : {"page1.png", "page2.png"})
        {
            // Resident already, so a bind does not try to decode a file.
            TextureManager::GetOrCreate(page)->glId = 7;
        }
        PutSkeleton("hero");
        Put("data/test.atlas", kTestAtlas);
    }

    void TearDown() override
    {
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        AnimationCache::BasePath.clear();
        TextureManager::StaticInit();
        SpineAnimation::SoundHook = nullptr;
        SpineBatch::Vertices.clear();
        FileSystemTest::TearDown();
    }

    void PutSkeleton(const std::string& name, const std::string& json = kTestSkeleton)
    {
        Put("data/" + name + ".json", json);
    }

    // Indexes what the test put, loads the name with the test atlas and hands it out.
    SpineAnimation* Make(const std::string& name = "hero", float scale = 1.0f)
    {
        FileSystem::Init();
        AnimationCache::CreateAll(scale, {name}, {"test"}, scale, scale);
        return AnimationCache::Acquire(name);
    }

    static Texture* Page(const char* name) { return TextureManager::FindTexture(name); }

    RendererScope scope;
};

} // namespace Engine::Testing
