#pragma once
// What the GL tests of the collected draws and of the renderer's pictures of the window share:
// the suite's window with the fixture pictures and the programs "default", "multiply" and
// "opaque", a suite's board picture of colour ramps in stripes, and the suite's end; a frame
// painted with the savings given and read back, and the bytes two frames differ in.

#include "Engine/Desc/DescNode.h"
#include "Engine/Render/FrameSavings.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"

#include "e2e/gl/GLTestWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace GLTesting
{
// From SetUpTestSuite: false when the window could not be made or a program not loaded.
inline bool OpenWindowWithPrograms()
{
    if (!OpenWindow())
    {
        return false;
    }
    UseFixturePictures();
    std::string shaderError;
    const bool loaded = Engine::LoadShaders(
        Engine::DescNode(std::string("Shaders={ default, multiply, opaque }")), shaderError);
    EXPECT_TRUE(loaded) << shaderError;
    return loaded;
}

// 64 x 64 texels: red along x, blue along y, green in stripes of eight rows, of the alpha given.
inline void MakeStripedBoard(Engine::Texture& board, const std::function<uint8_t(int, int)>& alpha)
{
    constexpr int kSide = 64;
    std::vector<uint8_t> pixels(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
    {
        for (int x = 0; x < kSide; ++x)
        {
            uint8_t* p = &pixels[static_cast<size_t>(y * kSide + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = (y / 8) % 2 == 0 ? 220 : 40;
            p[2] = static_cast<uint8_t>(y * 4);
            p[3] = alpha(x, y);
        }
    }
    Engine::TheRenderer->DeleteTexture(&board);
    board.glId = Engine::TheRenderer->CreateTexture(
        kSide, kSide, pixels.data(), Engine::PixelFormat::Rgba, Engine::WrapMode::ClampToEdge, 0);
    board.imageWidth = board.allocatedWidth = kSide;
    board.imageHeight = board.allocatedHeight = kSide;
}
// A frame painted from a fresh render state with the savings given (then all of them again), read
// back as RGBA bytes.
inline std::vector<uint8_t> PaintFrame(const Engine::FrameSavings& savings,
                                       const std::function<void()>& paint)
{
    BeginFrame();
    Engine::Graphics::UseSavings(savings);
    Engine::TheRenderer->BeginFrame();
    paint();
    Engine::TheRenderer->EndFrame();
    Engine::Graphics::UseSavings(Engine::FrameSavings{});
    Engine::Graphics::BindTexture(nullptr);
    int width = 0;
    int height = 0;
    return ReadFrame(width, height);
}

// All of them when the frames are not of one size.
inline size_t DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t differing = a.size() == b.size() ? 0 : a.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        differing += a[i] != b[i] ? 1 : 0;
    }
    return differing;
}

// The suite's board picture and whether its window was made, from SetUpTestSuite on.
class PictureSuite
{
protected:
    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }

    static Engine::Texture& Board()
    {
        static Engine::Texture board("board");
        return board;
    }

    static void OpenSuite() { Initialised() = OpenWindowWithPrograms(); }

    static void CloseSuite()
    {
        Engine::TheRenderer->DeleteTexture(&Board());
        Engine::TextureManager::DeleteAll();
        CloseWindow();
    }
};
} // namespace GLTesting
