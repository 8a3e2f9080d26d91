#pragma once
// Header-only helpers of the end-to-end tests that look at a scene laid out by its skeleton (the
// dialogs and the level end): where it puts a control, the way the scene lays it out (its frame
// fills the screen on one side, centred), and the colours its pictures show.

#include "e2e/support/MapScreen.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace e2e
{

// Where a scene laid out by its skeleton puts the centre of a control, nudged by a share of the
// control's size. The layout files come in the scene's order; the first that names a control
// holds it, and the frame is the last file's.
inline ScreenPoint ScenePoint(std::initializer_list<const char*> layouts,
                              const std::string& control, int width, int height,
                              float nudgeX = 0.0f, float nudgeY = 0.0f)
{
    std::map<std::string, Box> rects;
    Box frame;
    for (const char* layout : layouts)
    {
        const std::map<std::string, Box> own = LayoutRects(layout);
        rects.insert(own.begin(), own.end());
        const auto border = own.find("rect_scene_border");
        if (border != own.end())
        {
            frame = border->second;
        }
    }
    const Box& box = rects.at(control);
    const float scale = std::min(static_cast<float>(height) / frame.Height(),
                                 static_cast<float>(width) / (frame.x1 - frame.x0));
    const float x = box.CentreX() + nudgeX * (box.x1 - box.x0);
    const float y = box.CentreY() + nudgeY * (box.y1 - box.y0);
    return {static_cast<int>(std::lround(width * 0.5f + (x - frame.CentreX()) * scale)),
            static_cast<int>(std::lround(height * 0.5f + (y - frame.CentreY()) * scale))};
}

// A dialog: the shared file first, then its own.
inline ScreenPoint DialogPoint(const std::string& layout, const std::string& control, int width,
                               int height, float nudgeX = 0.0f, float nudgeY = 0.0f)
{
    return ScenePoint({"common2.desc", layout.c_str()}, control, width, height, nudgeX, nudgeY);
}

// The same for a dialog centred below the diamonds bar: its frame fits the part of the screen
// under the bar's lower edge ("rect_res_bounds" at the interface's scale).
inline ScreenPoint BelowBarDialogPoint(const std::string& layout, const std::string& control,
                                       int width, int height, float nudgeX = 0.0f,
                                       float nudgeY = 0.0f)
{
    std::map<std::string, Box> rects = LayoutRects(layout);
    const std::map<std::string, Box> common = LayoutRects("common2.desc");
    rects.insert(common.begin(), common.end());
    const Box& frame = rects.at("rect_scene_border");
    const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
    const float bar = LayoutRects("resources.desc").at("rect_res_bounds").y1 * gui;
    const float below = static_cast<float>(height) - bar;
    const float scale =
        std::min(below / frame.Height(), static_cast<float>(width) / (frame.x1 - frame.x0));
    const Box& box = rects.at(control);
    const float x = box.CentreX() + nudgeX * (box.x1 - box.x0);
    const float y = box.CentreY() + nudgeY * (box.y1 - box.y0);
    return {static_cast<int>(std::lround(width * 0.5f + (x - frame.CentreX()) * scale)),
            static_cast<int>(std::lround(bar + below * 0.5f + (y - frame.CentreY()) * scale))};
}

inline bool IsRibbonRed(const Screenshot::Pixel& p)
{
    return p.r > 180 && p.g < 110 && p.b < 110;
}

inline bool IsGreen(const Screenshot::Pixel& p)
{
    return p.g > 150 && p.r < 150 && p.b < 150;
}

inline bool IsOrange(const Screenshot::Pixel& p)
{
    return p.r > 200 && p.g > 110 && p.g < 200 && p.b < 100;
}

inline bool IsBlue(const Screenshot::Pixel& p)
{
    return p.b > 180 && p.r < 120;
}

inline bool IsCream(const Screenshot::Pixel& p)
{
    return p.r > 230 && p.g > 220 && p.b > 190 && p.b < 245;
}

inline bool IsGold(const Screenshot::Pixel& p)
{
    return p.r > 200 && p.g > 170 && p.b < 120;
}

// Where the booster selection puts a control.
inline ScreenPoint BoosterSelectionPoint(const std::string& control, int width, int height,
                                         float nudgeX = 0.0f, float nudgeY = 0.0f)
{
    return ScenePoint({"common2.desc", "sb_le.desc", "selectbooster.desc"}, control, width, height,
                      nudgeX, nudgeY);
}

// The booster selection is up: its play button green beside the label and its banner red at both
// ends (the map's meadow is green where the button will be).
inline bool ShowsBoosterSelection(const Screenshot& shot, int width, int height)
{
    const ScreenPoint play = BoosterSelectionPoint("rect_button_play", width, height, -0.42f, 0.0f);
    const ScreenPoint left = BoosterSelectionPoint("cmn_mount_ribbon", width, height, -0.3f, 0.0f);
    const ScreenPoint right = BoosterSelectionPoint("cmn_mount_ribbon", width, height, 0.3f, 0.0f);
    return IsGreen(shot.At(play.x, play.y)) && IsRibbonRed(shot.At(left.x, left.y)) &&
           IsRibbonRed(shot.At(right.x, right.y));
}

// Waits for the booster selection and presses play; false when it did not show.
inline bool PlayFromBoosterSelection(InputDriver& input)
{
    const int width = input.Width();
    const int height = input.Height();
    const bool shown = WaitFor([&] { return ShowsBoosterSelection(Capture(), width, height); },
                               std::chrono::seconds(20));
    if (shown)
    {
        const ScreenPoint play = BoosterSelectionPoint("rect_button_play", width, height);
        input.Click(play.x, play.y);
    }
    return shown;
}

// A scrambled per-user file as plain text; empty when it cannot be read.
inline std::string Descrambled(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    Engine::ScrambleBytes(text);
    return text;
}

// The file's last write, or the earliest time when it does not exist.
inline std::filesystem::file_time_type Written(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, error);
    return error ? std::filesystem::file_time_type::min() : time;
}

// How many of a 5 x 5 grid of points over a dialog's control pass the test.
inline int MatchingDialogPoints(const Screenshot& picture, const std::string& layout,
                                const std::string& control, int width, int height,
                                bool (*looks)(const Screenshot::Pixel&))
{
    int count = 0;
    for (int gy = -2; gy <= 2; ++gy)
    {
        for (int gx = -2; gx <= 2; ++gx)
        {
            const ScreenPoint at =
                DialogPoint(layout, control, width, height, gx * 0.2f, gy * 0.2f);
            count += looks(picture.At(at.x, at.y));
        }
    }
    return count;
}

// The pause's banner and its map button together.
inline bool ShowsPauseWithMapButton(const Screenshot& picture, int width, int height)
{
    return MatchingDialogPoints(picture, "pause.desc", "cmn_mount_ribbon", width, height,
                                IsRibbonRed) >= 8 &&
           MatchingDialogPoints(picture, "pause.desc", "button_map", width, height, IsBlue) >= 8;
}

} // namespace e2e
