// The map in the real program under Xvfb, with seeded per-user saves: the title leads to the map
// through the map loader, scripted drags scroll it to its bounds, a click on a locked icon starts
// nothing, a click on an open one loads that level through the loading scene, and once alchemy
// level 4 is passed the resource bar shows with its add buttons. Icon positions are worked out
// here from the shipped layout files, the way the map lays them out.

#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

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
std::map<std::string, Box> LayoutRects(const std::string& file)
{
    std::ifstream in(fs::path(QS_BUILD_DIR) / "data" / "layouts" / file, std::ios::binary);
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
std::string SeededSettings(const std::string& stage1, const std::string& alchemy,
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

int Distance(const e2e::Screenshot::Pixel& a, const e2e::Screenshot::Pixel& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How many of a grid of points below the top band differ between two pictures.
int ChangedPoints(const e2e::Screenshot& a, const e2e::Screenshot& b)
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

e2e::Screenshot Capture()
{
    e2e::Screenshot shot;
    e2e::CaptureScreen(shot);
    return shot;
}

// The meadow of stage 1 fills the lower part of the screen once the map is drawn.
bool ShowsMeadow(const e2e::Screenshot& shot)
{
    int green = 0;
    for (int gx = 1; gx < 16; ++gx)
    {
        const e2e::Screenshot::Pixel p = shot.At(shot.width * gx / 16, shot.height * 7 / 8);
        green += p.g > p.r + 20 && p.g > p.b + 40;
    }
    return green >= 6;
}

// Enough drags to cross the whole map: afterwards the scroll sits at the bound, where a fling
// that goes on coasting keeps it.
void ScrollToBound(e2e::InputDriver& input, const MapGeometry& map, bool up)
{
    const int x = input.Width() / 30;
    const int near = input.Height() / 8;
    const int far = input.Height() * 7 / 8;
    const int drags = static_cast<int>(std::ceil((map.Upper - map.Lower) / (far - near))) + 1;
    for (int i = 0; i < drags; ++i)
    {
        input.Drag(x, up ? far : near, x, up ? near : far, 16);
    }
    // The last fling has ended once two pictures agree.
    e2e::WaitFor([] { return ChangedPoints(Capture(), Capture()) == 0; }, 5s);
}

class MapTest : public testing::Test
{
protected:
    void Start(const std::string& name, const std::string& settings)
    {
        folders = std::make_unique<e2e::RunFolders>(name);
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        std::string bytes = settings;
        Engine::ScrambleBytes(bytes);
        std::ofstream(folders->UserFolder() / "settings.txt", std::ios::binary) << bytes;
        reads = std::make_unique<e2e::FileReads>(
            std::vector<fs::path>{folders->data, folders->data / "layouts",
                                  folders->data / "animations", folders->data / "levels"});
        game = std::make_unique<e2e::GameProcess>(*folders);
    }

    // The title leads to the map: the stage layouts were read at start-up, and the map loader
    // read its lists in order.
    void ExpectMapEntered()
    {
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        EXPECT_TRUE(reads->ReadBefore("map_stage1.desc", "characters.ani"));
        EXPECT_TRUE(reads->ReadBefore("map_stage2.desc", "characters.ani"));
        EXPECT_TRUE(reads->ReadBefore("characters.ani", "map.ani"));
        EXPECT_TRUE(reads->ReadBefore("map.ani", "map_scenes.ani"));
        EXPECT_FALSE(reads->Contains("level001.lvl")) << "a returning player starts on the map";
        ASSERT_TRUE(e2e::WaitFor([] { return ShowsMeadow(Capture()); }, 20s))
            << "the map's stages are drawn";
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
};

TEST_F(MapTest, PastLevelOneScrollsAndStartsAnOpenLevelButNoLockedOne)
{
    Start("map-level1", SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));

    // A drag scrolls from its first move: the touches wait only for the first 100 ms.
    const e2e::Screenshot entered = Capture();
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            input.Drag(input.Width() / 30, input.Height() / 2, input.Width() / 30,
                       input.Height() / 2 + 200, 8);
            return ChangedPoints(entered, Capture()) > 20;
        },
        10s))
        << "a drag scrolls the map";

    // At the top, the clouds over the stage not yet reached and the placeholder above it.
    ScrollToBound(input, map, false);
    const e2e::Screenshot top = Capture();
    top.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-top.png");

    // At the bottom: level 1 passed, level 2 open, and the lower rim of locked level 3 at the
    // top edge.
    ScrollToBound(input, map, true);
    const e2e::Screenshot bottom = Capture();
    bottom.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-past-level1.png");
    EXPECT_GT(ChangedPoints(top, bottom), 60) << "the two bounds show different stages";
    const ScreenPoint level3 = map.Icon(0, "level003", map.Lower);
    // On the stone ring beside the padlock, inside the icon's hit box.
    const ScreenPoint rim{level3.x + static_cast<int>(0.3f * map.MountHalf()),
                          std::max(4, level3.y + static_cast<int>(0.68f * map.MountHalf()))};
    const e2e::Screenshot::Pixel stone = bottom.At(rim.x, rim.y);
    EXPECT_LT(std::max({stone.r, stone.g, stone.b}) - std::min({stone.r, stone.g, stone.b}), 40)
        << "the grey locked mount lies under the click";
    reads->Clear();
    input.Click(rim.x, rim.y);
    EXPECT_FALSE(e2e::WaitFor([&] { return reads->Contains("level003.lvl"); }, 1500ms))
        << "a locked level starts nothing";
    EXPECT_TRUE(game->Running()) << game->Output();

    const ScreenPoint open = map.Icon(0, "level002", map.Lower);
    input.Click(open.x, open.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("level002.lvl"); }, 10s))
        << game->Output();
    EXPECT_TRUE(e2e::WaitFor([&] { return reads->ReadBefore("level002.lvl", "game.ani"); }, 20s))
        << "the level loader runs in the loading scene";
}

TEST_F(MapTest, PastAlchemyLevelFourShowsTheResourceBarWithItsAddButtons)
{
    Start("map-alchemy4", SeededSettings("4, 3, 2, 2, 1, 0", "2", "35, 0, 3, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));
    ScrollToBound(input, map, true);
    // The bar's parts pop in with their welcome animation and then rest.
    e2e::Screenshot shot;
    const ScreenPoint icon = map.TopRight("rect_res_diamond_icon");
    const ScreenPoint add = map.TopRight("button_res_add_diamonds");
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            shot = Capture();
            const e2e::Screenshot::Pixel diamond = shot.At(icon.x, icon.y);
            const e2e::Screenshot::Pixel plus = shot.At(add.x + 10, add.y + 10);
            return diamond.b > diamond.r + 60 && plus.g > plus.r + 30 && plus.g > plus.b + 30;
        },
        10s))
        << "the blue diamond and the green add button on the bar";
    shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-past-alchemy4.png");

    // The add button does nothing yet; the map goes on taking clicks.
    reads->Clear();
    input.Click(add.x, add.y);
    const ScreenPoint replay = map.Icon(0, "level001", map.Lower);
    input.Click(replay.x, replay.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("level001.lvl"); }, 10s))
        << game->Output();
}
} // namespace
