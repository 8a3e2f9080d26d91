#pragma once
// Header-only helpers of the end-to-end tests that look at the map: the rects of the shipped
// layout files, where the map puts its stages, icons and buttons on a screen, seeded saves of a
// returning player, and screenshots compared point by point.

#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/Screen.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace e2e
{

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

struct Box
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float CentreX() const { return (x0 + x1) * 0.5f; }
    float CentreY() const { return (y0 + y1) * 0.5f; }
    float Height() const { return y1 - y0; }
};

// The rects of a shipped layout file, by control name, in layout units.
inline std::map<std::string, Box> LayoutRects(const std::string& file)
{
    std::ifstream in(std::filesystem::path(QS_BUILD_DIR) / "data" / "layouts" / file,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    Engine::ScrambleBytes(text);
    std::map<std::string, Box> rects;
    std::istringstream lines(text);
    std::string name;
    for (std::string line; std::getline(lines, line);)
    {
        const size_t named = line.find("Name=");
        if (named != std::string::npos)
        {
            name = line.substr(named + 5);
        }
        Box box;
        if (line.find("Rect=") != std::string::npos &&
            std::sscanf(line.c_str() + line.find('{') + 1, "%f , %f , %f , %f", &box.x0, &box.y0,
                        &box.x1, &box.y1) == 4)
        {
            rects[name] = box;
        }
    }
    return rects;
}

// Where the map puts its stages and icons on a screen, at a given scroll.
class MapGeometry
{
public:
    MapGeometry(float width, float height) : width_(width), height_(height)
    {
        for (const char* file : {"map_stage1.desc", "map_stage2.desc", "map_stagelast.desc"})
        {
            const std::map<std::string, Box> rects = LayoutRects(file);
            rects_.insert(rects.begin(), rects.end());
        }
        const float gui = std::min(width, height) / 1536.0f;
        gui_ = gui;
        const Box& back = rects_.at("rect_stage1_back");
        if (height > width)
        {
            scale_ = 1.25f;
            offset_ = -0.125f * width;
        }
        else
        {
            scale_ = 0.85f * width / ((back.x1 - back.x0) * gui);
            offset_ = (width - scale_ * (back.x1 - back.x0) * gui) / 2.0f;
        }
        const char* const stages[] = {"stage1", "stage2", "stagelast"};
        stageY_[0] = Y(back.CentreY());
        for (int i = 0; i < 2; ++i)
        {
            const std::string top = std::string("rect_") + stages[i] + "_top";
            const std::string bottom = std::string("rect_") + stages[i + 1] + "_bottom";
            stageY_[i + 1] =
                stageY_[i] + Y(rects_.at(top).CentreY()) - Y(rects_.at(bottom).CentreY());
        }
        const float resources = LayoutRects("resources.desc").at("rect_res_bounds").Height() * gui;
        Lower = height - Y(back.Height());
        Upper = 0.4f * std::fabs(Y(rects_.at("rect_stagelast").Height())) - stageY_[2] +
                std::fabs(resources);
    }

    // The icon's centre on screen; stage 0 is "stage1".
    ScreenPoint Icon(int stage, const std::string& level, float scroll) const
    {
        const Box& icon = rects_.at("rect_" + level);
        const Box& back = rects_.at(stage == 0 ? "rect_stage1_back" : "rect_stage2_back");
        return {static_cast<int>(std::lround(X(icon.CentreX()))),
                static_cast<int>(
                    std::lround(stageY_[stage] + Y(icon.CentreY()) - Y(back.CentreY()) + scroll))};
    }
    // The same for a control of "resources.desc" hanging from the screen's top-right corner.
    ScreenPoint TopRight(const std::string& control) const
    {
        const Box& box = LayoutRects("resources.desc").at(control);
        return {static_cast<int>(std::lround(width_ + box.CentreX() * gui_)),
                static_cast<int>(std::lround(box.CentreY() * gui_))};
    }

    // The centre of a control of "map_common.desc" hanging from the screen's bottom-left corner,
    // as the settings and exit buttons do.
    ScreenPoint BottomLeft(const std::string& control) const
    {
        const Box& box = LayoutRects("map_common.desc").at(control);
        return {static_cast<int>(std::lround(X(box.CentreX()))),
                static_cast<int>(std::lround(height_ + Y(box.CentreY())))};
    }

    // Half the side of the opened mount, which is also the icons' hit box.
    float MountHalf() const
    {
        const Box& mount = LayoutRects("map_common.desc").at("level_mount_opened");
        return (mount.x1 - mount.x0) * 0.5f * gui_ * scale_;
    }

    float Lower = 0.0f;
    float Upper = 0.0f;

private:
    float X(float x) const { return x * gui_ * scale_ + offset_; }
    float Y(float y) const { return y * gui_ * scale_; }

    float width_;
    float height_;
    float gui_ = 1.0f;
    float scale_ = 1.0f;
    float offset_ = 0.0f;
    float stageY_[3] = {};
    std::map<std::string, Box> rects_;
};

// A returning player: settings with the given pack progress, full screen, sound off.
inline std::string SeededSettings(const std::string& stage1, const std::string& alchemy,
                                  const std::string& money)
{
    return "Sound=0\nMusic=0\nPushNotifications=0\nFullScreen=1\nCustomCursor=1\n"
           "FirstLaunch=0\nInstallTime=1700000000\nTotalGameTime=600000\n"
           "<LevelPackProgress>\n{\n   Name=stage1\n   ProgressMain={ " +
           stage1 + " }\n   TriesMain={ 1, 1, 1, 1, 1, 1 }\n   ProgressAlchemy={ " + alchemy +
           " }\n   TriesAlchemy={ 0 }\n   ProgressBranch={ }\n   TriesBranch={ }\n}\n"
           "<LevelPackProgress>\n{\n   Name=stage2\n   ProgressMain={ 0, 0, 0, 0, 0, 0 }\n"
           "   TriesMain={ 0, 0, 0, 0, 0, 0 }\n   ProgressAlchemy={ }\n   TriesAlchemy={ }\n"
           "   ProgressBranch={ 0 }\n   TriesBranch={ 0 }\n}\n"
           "Money={ " +
           money + " }\n";
}

// A returning player's files in the run's user folder: the settings scrambled as the game saves
// them, and the offline player standing at the level (the map centres the figure there).
inline void SeedPlayer(const RunFolders& folders, std::string settings, const std::string& level)
{
    Engine::ScrambleBytes(settings);
    std::ofstream(folders.UserFolder() / "settings.txt", std::ios::binary) << settings;
    const std::string players =
        "<UserPlayer>\n{\n   Id=OfflinePlayerId\n   CurrentLevel=" + level + "\n}\n";
    std::ofstream(folders.UserFolder() / "players.txt", std::ios::binary)
        << Engine::EncodeWideText(Engine::Utf8ToWide(players), true);
}

// The first number of a list in a settings text, such as "Money={"; -1 without the list.
inline int FirstOfList(const std::string& settings, const std::string& list)
{
    const size_t at = settings.find(list);
    int number = -1;
    if (at == std::string::npos ||
        std::sscanf(settings.c_str() + at + list.size(), "%d", &number) != 1)
    {
        return -1;
    }
    return number;
}

inline int Distance(const Screenshot::Pixel& a, const Screenshot::Pixel& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How many of a grid of points below the top band differ between two pictures.
inline int ChangedPoints(const Screenshot& a, const Screenshot& b)
{
    int changed = 0;
    for (int gy = 3; gy < 12; ++gy)
    {
        for (int gx = 1; gx < 16; ++gx)
        {
            const int x = a.width * gx / 16;
            const int y = a.height * gy / 12;
            changed += Distance(a.At(x, y), b.At(x, y)) > 30;
        }
    }
    return changed;
}

inline Screenshot Capture()
{
    Screenshot shot;
    e2e::CaptureScreen(shot);
    return shot;
}

// The meadow of stage 1 fills the lower part of the screen once the map is drawn.
inline bool ShowsMeadow(const Screenshot& shot)
{
    int green = 0;
    for (int gx = 1; gx < 16; ++gx)
    {
        const Screenshot::Pixel p = shot.At(shot.width * gx / 16, shot.height * 7 / 8);
        green += p.g > p.r + 20 && p.g > p.b + 40;
    }
    return green >= 6;
}

// The sky blue behind the face of the default player's picture, which the map's figure carries.
inline bool IsDefaultPicture(const Screenshot::Pixel& p)
{
    return std::abs(p.r - 126) < 16 && std::abs(p.g - 200) < 16 && std::abs(p.b - 240) < 16;
}

// Whether the player's figure stands over the icon centred at the point: the picture it carries
// lies above the icon, a tenth of the screen's shorter side higher.
inline bool ShowsFigureAt(const Screenshot& shot, ScreenPoint icon)
{
    const int lift =
        static_cast<int>(std::lround(150.0f * std::min(shot.width, shot.height) / 1600.0f));
    int count = 0;
    for (int gy = -2; gy <= 2; ++gy)
    {
        for (int gx = -2; gx <= 2; ++gx)
        {
            const int x = std::clamp(icon.x + gx * lift / 8, 0, shot.width - 1);
            const int y = std::clamp(icon.y - lift + gy * lift / 8, 0, shot.height - 1);
            count += IsDefaultPicture(shot.At(x, y)) ? 1 : 0;
        }
    }
    return count >= 8;
}

// The centre of the purple pixels of a picture (the alchemy icon's flask mount); (0, 0) without.
inline ScreenPoint PurpleCentre(const Screenshot& shot)
{
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    for (int y = 0; y < shot.height; y += 4)
    {
        for (int x = 0; x < shot.width; x += 4)
        {
            const Screenshot::Pixel p = shot.At(x, y);
            if (p.b > 160 && p.r > 90 && p.b - p.g > 100 && p.r - p.g > 40)
            {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    // Far more than the purple flowers of the meadow.
    if (count < 800)
    {
        return {};
    }
    return {static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

// Enough drags to cross the whole map: afterwards the scroll sits at the bound, where a fling
// that goes on coasting keeps it.
// Waits until the screen has stood still for half a second of wall time: two pictures in a row
// can agree only because a loaded machine drew no frame between them. The map's water and clouds
// never stop, so up to `tolerance` points may change (a scroll or a dialog's opening changes far
// more).
inline bool WaitSettled(std::chrono::milliseconds timeout, int tolerance = 20)
{
    using Clock = std::chrono::steady_clock;
    Screenshot still = Capture();
    Clock::time_point since = Clock::now();
    return WaitFor(
        [&]
        {
            Screenshot now = Capture();
            if (ChangedPoints(still, now) > tolerance)
            {
                still = std::move(now);
                since = Clock::now();
                return false;
            }
            return Clock::now() - since >= std::chrono::milliseconds(500);
        },
        timeout);
}

inline void ScrollToBound(InputDriver& input, const MapGeometry& map, bool up)
{
    const int x = input.Width() / 30;
    const int near = input.Height() / 8;
    const int far = input.Height() * 7 / 8;
    const int drags = static_cast<int>(std::ceil((map.Upper - map.Lower) / (far - near))) + 1;
    for (int i = 0; i < drags; ++i)
    {
        input.Drag(x, up ? far : near, x, up ? near : far, 16);
    }
    // The last fling has ended once the map stands still.
    WaitSettled(std::chrono::seconds(10));
}

} // namespace e2e
