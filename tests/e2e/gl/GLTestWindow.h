#pragma once
// The one window with its GL context and renderer that a GL test suite draws into, as the game
// has one; and the clean frame every test starts from.

#include "Engine/Core/Geometry.h"
#include "Engine/Render/TextureManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GLTesting
{
// The texture manager's decode observer while it lives; gone with it, also at a failed assertion,
// so that it never calls into the frame of a test that ended.
class DecodeObserver
{
public:
    explicit DecodeObserver(std::function<void(const std::string&)> observer)
    {
        Engine::TextureManager::SetDecodeObserver(std::move(observer));
    }
    ~DecodeObserver() { Engine::TextureManager::SetDecodeObserver(nullptr); }
    DecodeObserver(const DecodeObserver&) = delete;
    DecodeObserver& operator=(const DecodeObserver&) = delete;
};

// Creates the window, shows it, makes the renderer and initialises the graphics layer; false
// when the context could not be made. Until CloseWindow a message box fails the test instead of
// waiting for a person.
bool OpenWindow();
// Shuts the renderer down and destroys the window.
void CloseWindow();
// The shaders the build makes as the data folder, with the fixtures' test pictures as the user's
// files, and every picture registered by name.
void UseFixturePictures();
// Fresh render state, the full viewport and an opaque black frame with no texture bound.
void BeginFrame();
// The frame's pixels as RGBA bytes, top row first, with its size.
std::vector<uint8_t> ReadFrame(int& width, int& height);
// RGBA rows, top row first, written as a PNG picture under the name into the run's own shot
// folder (e2e/support/ShotFolder.h); its path.
std::string SavePicture(const std::vector<uint8_t>& rows, int width, int height,
                        const std::string& name);
// The frame written by SavePicture; its path.
std::string SaveFrame(const std::string& name);
// The window resized by another client of the X server, as a window manager or
// "xdotool windowsize" does; false when that could not be asked for. The window's own messages
// about it come through its event pump.
bool ResizeWindowFromOutside(int width, int height);
// The summed colour of a screen rect, to tell whether what is drawn there changed.
long RegionSum(const Engine::Rect& rect);
} // namespace GLTesting
