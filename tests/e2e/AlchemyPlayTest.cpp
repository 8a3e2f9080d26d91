// Alchemy level 4 played in the real program under Xvfb with scripted mouse input, from a seeded
// save with main level 4 passed: on the map its icon starts it, the level goal shows, the
// tutorial's fire is picked up and, still held, dropped on the water as the next word asks, the
// new steam's popup shows under the steam's word and is closed by a touch, the steam's word
// leads to the log's button, which ends the tutorial, the first task is finished with two taps,
// the second with two drags, and after the win the map comes back, where
// the level's cloud and rain fly to the garden by its icon, which blooms. The log of reactions
// and the saved progress are read afterwards. Spot positions come from the shipped panel layout
// mapped onto the field the way the game lays it out; which element stands on a spot, the
// popups' darkening and the ticks of done tasks are read from the screen (the level loads all its
// sounds at once, so their files tell no moments).

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"
#include "e2e/support/ShotFolder.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::ScreenPoint;
using e2e::Screenshot;

// Whether a pixel has the hue of the element's picture: its fill runs from a light top to a
// darker rim, so a band of its hue is matched rather than one colour.
using Looks = bool (*)(const Screenshot::Pixel&);
bool LooksFire(const Screenshot::Pixel& p)
{
    return p.r > 180 && p.g < 120 && p.b < 120;
}
bool LooksWater(const Screenshot::Pixel& p)
{
    return p.b > 180 && p.r < 110 && p.g > 100 && p.g < 190;
}
bool LooksAir(const Screenshot::Pixel& p)
{
    return p.r > 200 && p.g > 170 && p.b < 120;
}
bool LooksSteam(const Screenshot::Pixel& p)
{
    return p.r > 130 && p.r < 205 && p.g > 185 && p.g < 240 && p.b > 215;
}
bool LooksCloud(const Screenshot::Pixel& p)
{
    return p.r > 195 && p.r < 245 && p.g > 225 && p.b > 243;
}
bool LooksRain(const Screenshot::Pixel& p)
{
    return p.b > 215 && p.r > 70 && p.r < 140 && p.g > 140 && p.g < 205;
}
bool LooksTick(const Screenshot::Pixel& p)
{
    return p.g > 150 && p.r < 150 && p.b < 150;
}

// The alchemy field on the screen: a square of seven cells in the middle, as the game sizes its
// cells, with the spots of the panel layout "alchemy.desc" mapped from its design field onto it.
class FieldGeometry
{
public:
    FieldGeometry(int width, int height)
        : rects_(e2e::LayoutRects("alchemy.desc")), centreX_(width / 2.0f), centreY_(height / 2.0f)
    {
        const float shorter = static_cast<float>(std::min(width, height));
        const float longer = static_cast<float>(std::max(width, height));
        const float margin = shorter >= 1080.0f ? 8.0f : 4.0f;
        cell_ = std::floor((shorter - 2.0f * margin) / 7.0f);
        if (shorter / longer > 0.74f)
        {
            cell_ *= 0.9f;
        }
        const e2e::Box& design = rects_.at("rect_al_field");
        scale_ = 7.0f * cell_ / (design.x1 - design.x0);
        const e2e::Box& spot = rects_.at("rect_al_spot_center");
        const e2e::Box& centre = rects_.at("rect_al_element_center");
        pictureDy_ = (spot.CentreY() - centre.CentreY()) * scale_;
    }

    float Cell() const { return cell_; }
    ScreenPoint Centre() const
    {
        return {static_cast<int>(std::lround(centreX_)), static_cast<int>(std::lround(centreY_))};
    }
    float Right() const { return centreX_ + 3.5f * cell_; }
    float SpotSide() const
    {
        const e2e::Box& spot = rects_.at("rect_al_element1");
        return (spot.x1 - spot.x0) * scale_;
    }
    int Spots() const
    {
        int n = 0;
        while (rects_.count("rect_al_element" + std::to_string(n + 1)) != 0)
        {
            ++n;
        }
        return n;
    }
    // The centre of spot n (from 1), where a touch picks its piece.
    ScreenPoint Spot(int n) const { return Map(rects_.at("rect_al_element" + std::to_string(n))); }
    // Where a piece on spot n, or one held at a point, is drawn: its picture lies a little above.
    ScreenPoint Picture(ScreenPoint at) const
    {
        return {at.x, static_cast<int>(std::lround(static_cast<float>(at.y) + pictureDy_))};
    }
    // The field square's corners, 0.3 cells inwards: outside the round panel, so the sky shows.
    // The top right one lies under the tutorial's bubble and is left out.
    std::vector<ScreenPoint> Corners() const
    {
        const float reach = 3.2f * cell_;
        std::vector<ScreenPoint> corners;
        for (const float dx : {-reach, reach})
        {
            for (const float dy : {-reach, reach})
            {
                if (dx > 0.0f && dy < 0.0f)
                {
                    continue;
                }
                corners.push_back({static_cast<int>(std::lround(centreX_ + dx)),
                                   static_cast<int>(std::lround(centreY_ + dy))});
            }
        }
        return corners;
    }

private:
    ScreenPoint Map(const e2e::Box& box) const
    {
        const e2e::Box& design = rects_.at("rect_al_field");
        return {
            static_cast<int>(std::lround(centreX_ + (box.CentreX() - design.CentreX()) * scale_)),
            static_cast<int>(std::lround(centreY_ + (box.CentreY() - design.CentreY()) * scale_))};
    }

    std::map<std::string, e2e::Box> rects_;
    float centreX_;
    float centreY_;
    float cell_ = 0.0f;
    float scale_ = 1.0f;
    float pictureDy_ = 0.0f;
};

// How many of a 9 x 9 grid over the middle of a picture drawn at the point show the colour.
int ColourAround(const Screenshot& shot, ScreenPoint at, float side, Looks looks)
{
    int count = 0;
    for (int gy = -4; gy <= 4; ++gy)
    {
        for (int gx = -4; gx <= 4; ++gx)
        {
            const int x = at.x + static_cast<int>(side * 0.07f * static_cast<float>(gx));
            const int y = at.y + static_cast<int>(side * 0.07f * static_cast<float>(gy));
            count +=
                looks(shot.At(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1)));
        }
    }
    return count;
}

// The spot (from 1) whose piece shows the element's colour most, 0 when none clearly does.
int SpotOf(const Screenshot& shot, const FieldGeometry& field, Looks looks)
{
    int best = 0;
    int bestCount = 5;
    for (int n = 1; n <= field.Spots(); ++n)
    {
        const int count = ColourAround(shot, field.Picture(field.Spot(n)), field.SpotSide(), looks);
        if (count > bestCount)
        {
            best = n;
            bestCount = count;
        }
    }
    return best;
}

int Brightness(const Screenshot& shot, const std::vector<ScreenPoint>& points)
{
    int sum = 0;
    for (const ScreenPoint& p : points)
    {
        const Screenshot::Pixel pixel = shot.At(p.x, p.y);
        sum += pixel.r + pixel.g + pixel.b;
    }
    return sum;
}

// The tutorial character stands in the band above the popups, 2.45 cells above the field's
// middle, with its bubble to the right: the bubble's end shows over the sky just beyond the
// field, clear of the HUD.
bool ShowsBubble(const Screenshot& shot, const FieldGeometry& field, int height,
                 bool (*looks)(const Screenshot::Pixel&) = e2e::IsCream)
{
    const int y = static_cast<int>(std::lround(height / 2.0f - 2.52f * field.Cell()));
    int cream = 0;
    int samples = 0;
    for (float x = field.Right() + 0.1f * field.Cell(); x < field.Right() + 0.6f * field.Cell();
         x += 8.0f)
    {
        cream += looks(shot.At(static_cast<int>(x), y)) ? 1 : 0;
        ++samples;
    }
    return samples > 0 && cream * 10 > samples * 8;
}

// The bubble's cream under a popup's darkening, at any point of its fading in: a light warm
// grey (the sky there stays blue).
bool LooksDimmedCream(const Screenshot::Pixel& p)
{
    return p.r > 140 && p.g > 135 && p.b > 130 && p.r + 8 >= p.b && p.r - p.b < 40 &&
           p.r - p.g < 20;
}

// The level goal: its light panel over the middle of the field, which it dims (the top spot,
// empty before any piece is fed, loses its light).
bool ShowsGoal(const Screenshot& shot, const FieldGeometry& field)
{
    const ScreenPoint centre = field.Centre();
    const ScreenPoint panel{centre.x, centre.y - static_cast<int>(0.46f * field.Cell())};
    const ScreenPoint top = field.Spot(1);
    return e2e::IsCream(shot.At(panel.x, panel.y)) && !e2e::IsCream(shot.At(top.x, top.y));
}

// The green ticks of done tasks on the goal panel at the screen's left, counted over a grid.
int TickPoints(const Screenshot& shot)
{
    int count = 0;
    for (int y = 0; y < shot.height / 2; y += 3)
    {
        for (int x = 0; x < shot.width / 5; x += 3)
        {
            count += LooksTick(shot.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Where the map, opened on the alchemy icon, shows the garden that receives the level's rain
// and the cloud over it: how many points of a grid over each rect show the bed's earth or the
// cloud's white.
class GardenPoints
{
public:
    GardenPoints(const e2e::MapGeometry& map, int height)
    {
        const float y = static_cast<float>(map.Icon(0, "alchemy004", 0.0f).y);
        scroll_ = std::min(map.Upper, std::max(map.Lower, height * 0.5f - y));
        const float scroll = scroll_;
        const float unit = map.MountHalf() / 110.0f;
        const auto box = [&](const char* control)
        {
            const e2e::Box rect = e2e::LayoutRects("map_stage1.desc").at(control);
            const ScreenPoint centre = map.Icon(0, std::string(control).substr(5), scroll);
            return Area{centre, (rect.x1 - rect.x0) * 0.5f * unit, rect.Height() * 0.5f * unit};
        };
        rain_ = box("rect_rain_decal_alchemy004");
        cloud_ = box("rect_cloud_decal_alchemy004");
    }

    // The scroll the map opens at.
    float Scroll() const { return scroll_; }

    int Earth(const Screenshot& shot) const
    {
        return Count(shot, rain_,
                     [](const Screenshot::Pixel& p) {
                         return p.r > 110 && p.r < 165 && p.g > 65 && p.g < 110 && p.b > 30 &&
                                p.b < 75;
                     });
    }
    int Cloud(const Screenshot& shot) const
    {
        return Count(shot, cloud_,
                     [](const Screenshot::Pixel& p)
                     { return p.r > 235 && p.g > 235 && p.b > 240; });
    }

private:
    struct Area
    {
        ScreenPoint centre;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    };

    static int Count(const Screenshot& shot, const Area& area,
                     bool (*looks)(const Screenshot::Pixel&))
    {
        int count = 0;
        for (int gy = -10; gy <= 10; ++gy)
        {
            for (int gx = -10; gx <= 10; ++gx)
            {
                const int x = area.centre.x + static_cast<int>(area.halfWidth * gx / 10.0f);
                const int y = area.centre.y + static_cast<int>(area.halfHeight * gy / 10.0f);
                count += looks(
                    shot.At(std::clamp(x, 0, shot.width - 1), std::clamp(y, 0, shot.height - 1)));
            }
        }
        return count;
    }

    float scroll_ = 0.0f;
    Area rain_;
    Area cloud_;
};

// The first pack's alchemy level's progress in a settings text (2 and more: passed); -1 without.
int AlchemyProgress(const std::string& settings)
{
    return e2e::FirstOfList(settings, "ProgressAlchemy={");
}

class AlchemyPlayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<e2e::RunFolders>("alchemy-play");
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        // Main levels 1 to 4 passed, alchemy level 4 open and level 5 waiting for it; the player
        // stands at the alchemy level, so the map opens on its icon.
        e2e::SeedPlayer(*folders,
                        e2e::SeededSettings("4, 3, 2, 2, 0, 0", "1", "20, 0, 5, 0, 0, 0, 0"),
                        "alchemy004.lvl");
        reads = std::make_unique<e2e::FileReads>(std::vector<fs::path>{
            folders->data, folders->data / "layouts", folders->data / "animations",
            folders->data / "levels", folders->data / "sounds", folders->UserFolder()});
        game = std::make_unique<e2e::GameProcess>(*folders);
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // Waits until the piece of that colour stands still on a spot and the screen has settled;
    // 0 on a time-out.
    int WaitForPiece(const FieldGeometry& field, Looks looks)
    {
        int spot = 0;
        e2e::WaitFor(
            [&]
            {
                e2e::WaitSettled(10s);
                spot = SpotOf(Capture(), field, looks);
                return spot != 0;
            },
            40s);
        return spot;
    }

    // Presses the piece on spot `from`, carries it in calm steps onto the piece on spot `to`
    // (each step at least 4 pixels up or down, or the field does not move it; a detour when the
    // spots lie side by side), waiting after each step until the carried piece shows at the
    // pointer, and releases it a little off the target's centre: two pieces with exactly the
    // same rect do not overlap. Returns in how many steps the piece showed at the pointer.
    int Carry(e2e::InputDriver& input, const FieldGeometry& field, int from, int to, Looks looks,
              const std::function<void()>& picked = nullptr)
    {
        const ScreenPoint start = field.Spot(from);
        const ScreenPoint target = field.Spot(to);
        const int off = static_cast<int>(0.12f * field.SpotSide());
        const ScreenPoint end{target.x + off, target.y + off};
        std::vector<ScreenPoint> legs{start};
        if (std::abs(end.y - start.y) < static_cast<int>(field.Cell()))
        {
            legs.push_back(
                {(start.x + end.x) / 2, std::max(start.y, end.y) + static_cast<int>(field.Cell())});
        }
        legs.push_back(end);
        const auto follows = [&](const ScreenPoint& at)
        {
            return e2e::WaitFor(
                [&]
                { return ColourAround(Capture(), field.Picture(at), field.SpotSide(), looks) > 5; },
                5s);
        };
        constexpr int kSteps = 6;
        const auto step = [&](size_t leg, int i)
        {
            const ScreenPoint a = legs[leg - 1];
            const ScreenPoint b = legs[leg];
            return ScreenPoint{a.x + (b.x - a.x) * i / kSteps, a.y + (b.y - a.y) * i / kSteps};
        };
        // The field takes a piece only while it waits for a touch, and a piece that has just
        // been made can show before its reaction has ended: a press that picks nothing up is let
        // go where it was made and made again.
        int followed = 0;
        for (int attempt = 0; attempt < 3 && followed == 0; ++attempt)
        {
            input.Press(start.x, start.y);
            for (int i = 1; i <= 2; ++i)
            {
                const ScreenPoint at = step(1, i);
                input.Move(at.x, at.y);
                followed += follows(at);
            }
            if (followed == 0)
            {
                input.Release(start.x, start.y);
            }
        }
        if (followed == 0)
        {
            return 0;
        }
        if (picked)
        {
            picked();
        }
        for (size_t leg = 1; leg < legs.size(); ++leg)
        {
            for (int i = leg == 1 ? 3 : 1; i <= kSteps; ++i)
            {
                const ScreenPoint at = step(leg, i);
                input.Move(at.x, at.y);
                followed += follows(at);
            }
        }
        input.Release(end.x, end.y);
        return followed;
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
};

TEST_F(AlchemyPlayTest, TheFirstAlchemyLevelIsPlayedThroughItsTutorialToTheWinAndTheMap)
{
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
        << game->Output();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const int width = input.Width();
    const int height = input.Height();
    ASSERT_GT(width, height) << "the bubble and HUD points are worked out for a landscape screen";
    const FieldGeometry field(width, height);

    // The map, centred on the player at the alchemy icon; touches wait while its decorations
    // first play.
    e2e::WaitSettled(10s);
    const Screenshot map = Capture();
    map.WritePng(e2e::ShotPath("qs-alchemy-map.png"));
    const e2e::MapGeometry stages(static_cast<float>(width), static_cast<float>(height));
    const GardenPoints garden(stages, height);
    EXPECT_EQ(garden.Earth(map), 0) << "no garden before the level is passed";
    EXPECT_EQ(garden.Cloud(map), 0) << "no cloud before the level is passed";
    const ScreenPoint icon = e2e::PurpleCentre(map);
    ASSERT_NE(icon.x, 0) << "the alchemy icon is on the screen; see " << e2e::ShotPath("");
    reads->Clear();
    input.Click(icon.x, icon.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("alchemy004.lvl"); }, 20s))
        << game->Output();

    // The level goal, then the tutorial's first step: its bubble, and fire and water on the
    // spots its steps name.
    bool goal = false;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            const Screenshot now = Capture();
            if (!goal && ShowsGoal(now, field))
            {
                goal = true;
                now.WritePng(e2e::ShotPath("qs-alchemy-goal.png"));
            }
            return ShowsBubble(now, field, height);
        },
        60s))
        << game->Output();
    EXPECT_TRUE(goal) << "the level goal showed first; see " << e2e::ShotPath("");
    EXPECT_EQ(WaitForPiece(field, LooksFire), 5);
    EXPECT_EQ(WaitForPiece(field, LooksWater), 7);
    Screenshot shot = Capture();
    shot.WritePng(e2e::ShotPath("qs-alchemy-tutorial.png"));
    EXPECT_EQ(TickPoints(shot), 0) << "no task done yet";
    const std::vector<ScreenPoint> corners = field.Corners();
    const int bright = Brightness(shot, corners);
    // A popup darkens the screen to about three quarters of its light.
    const auto darkened = [&](const Screenshot& s)
    { return Brightness(s, corners) * 100 < bright * 88; };
    const auto lit = [&](const Screenshot& s)
    { return Brightness(s, corners) * 100 > bright * 95; };
    // Waits a while for a popup's darkening to have faded in, and keeps the screen.
    const auto fadedIn = [&]
    {
        e2e::WaitFor(
            [&]
            {
                shot = Capture();
                return Brightness(shot, corners) * 100 < bright * 80;
            },
            5s);
    };
    // Touches that close a popup land on the left spot, which stays empty.
    const ScreenPoint empty = field.Spot(3);
    const auto closePopup = [&]
    {
        return e2e::WaitFor(
            [&]
            {
                input.Click(empty.x, empty.y);
                return e2e::WaitFor([&] { return lit(Capture()); }, 3s);
            },
            20s);
    };

    // "Pick up the fire": the press picks it up. "Now drop it on the water": held, it is carried
    // onto the water and let go there. Fire and water make steam, new to the log, so its popup
    // opens.
    const auto dragWord = [&]
    {
        e2e::WaitFor([&] { return ShowsBubble(Capture(), field, height); }, 5s);
        Capture().WritePng(e2e::ShotPath("qs-alchemy-drag-word.png"));
    };
    EXPECT_GT(Carry(input, field, 5, 7, LooksFire, dragWord), 3) << "the fire follows the pointer";
    ASSERT_TRUE(e2e::WaitFor([&] { return darkened(Capture()); }, 20s))
        << "the new element's popup" << game->Output();
    // Its darkening has faded in; the steam's word stands above it, whole.
    fadedIn();
    shot.WritePng(e2e::ShotPath("qs-alchemy-popup.png"));
    EXPECT_TRUE(ShowsBubble(shot, field, height, LooksDimmedCream))
        << "the steam's word, darkened with the field, above the popup";

    // A touch closes it; the steam is placed on a spot, and the steam's word waits for the log.
    ASSERT_TRUE(closePopup()) << "a touch closes the popup";
    const int steam = WaitForPiece(field, LooksSteam);
    ASSERT_NE(steam, 0) << "the steam stands on a spot";
    EXPECT_EQ(SpotOf(Capture(), field, LooksFire), 0) << "the fire was used";
    EXPECT_EQ(SpotOf(Capture(), field, LooksWater), 0) << "the water was used";

    // The steam's word asks for the log: its button opens it and ends the tutorial.
    ASSERT_TRUE(e2e::WaitFor([&] { return ShowsBubble(Capture(), field, height); }, 20s))
        << "the steam's word shows after the popup";
    Capture().WritePng(e2e::ShotPath("qs-alchemy-steam-word.png"));
    // The layout is written for a 2048 x 1536 screen; the button keeps its place from the right
    // edge's middle.
    const e2e::Box logButton = e2e::LayoutRects("gamescene_h.desc").at("alchemy_log_button");
    const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
    const ScreenPoint log{
        static_cast<int>(std::lround(width + (logButton.CentreX() - 2048.0f) * gui)),
        static_cast<int>(std::lround(height / 2.0f + (logButton.CentreY() - 768.0f) * gui))};
    const Screenshot asked = Capture();
    asked.WritePng(e2e::ShotPath("qs-alchemy-log-step.png"));
    const Screenshot::Pixel book = asked.At(log.x, log.y);
    EXPECT_GT(book.r, book.b + 60) << "the log's brown book on its button";
    // The bubble, which stands above the button's column, leaves the whole button free: its
    // orange shows left of the book and above it (right of and below the book lies the book's
    // shadow).
    const int reach = static_cast<int>(0.3f * (logButton.x1 - logButton.x0) * gui);
    for (const auto& [dx, dy] : {std::pair{-reach, 0}, std::pair{0, -reach}})
    {
        EXPECT_TRUE(e2e::IsOrange(asked.At(log.x + dx, log.y + dy)))
            << "the log's button at " << dx << ", " << dy;
    }
    // The log is a dialog over the level: its red banner and its light page.
    const auto logShown = [&]
    {
        const Screenshot now = Capture();
        return e2e::MatchingDialogPoints(now, "alchemylog.desc", "cmn_mount_ribbon", width, height,
                                         e2e::IsRibbonRed) >= 8 &&
               e2e::MatchingDialogPoints(now, "alchemylog.desc", "cmn_mount_medium", width, height,
                                         e2e::IsCream) >= 15;
    };
    input.Click(log.x, log.y);
    ASSERT_TRUE(e2e::WaitFor(logShown, 20s)) << "the log opens" << game->Output();
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("qs-alchemy-log.png"));
    const ScreenPoint close =
        e2e::DialogPoint("alchemylog.desc", "cmn_button_close", width, height);
    input.Click(close.x, close.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return !logShown(); }, 20s)) << "the log closes";
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("qs-alchemy-after-log.png"));
    EXPECT_FALSE(ShowsBubble(Capture(), field, height)) << "the log's button ended the tutorial";

    // The first task by two taps: steam, then air, make its cloud; the task-complete popup.
    const int air = WaitForPiece(field, LooksAir);
    ASSERT_NE(air, 0);
    const ScreenPoint a = field.Spot(steam);
    const ScreenPoint b = field.Spot(air);
    input.Click(a.x, a.y);
    input.Click(b.x, b.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return darkened(Capture()); }, 20s))
        << "the first task's popup" << game->Output();
    // Its darkening faded in, its caption says a tap goes on.
    fadedIn();
    shot.WritePng(e2e::ShotPath("qs-alchemy-task1.png"));
    ASSERT_TRUE(closePopup()) << "a touch closes it";
    EXPECT_TRUE(e2e::WaitFor([&] { return TickPoints(Capture()) > 20; }, 20s))
        << "the cloud lands on its goal, which is ticked";

    // The second task: steam, air and water fly in; steam onto air makes a cloud (known now, so
    // no popup), the cloud onto the water the rain that ends it.
    const int steam2 = WaitForPiece(field, LooksSteam);
    const int air2 = WaitForPiece(field, LooksAir);
    const int water2 = WaitForPiece(field, LooksWater);
    ASSERT_TRUE(steam2 != 0 && air2 != 0 && water2 != 0)
        << steam2 << " " << air2 << " " << water2 << "; see " << e2e::ShotPath("");
    shot = Capture();
    shot.WritePng(e2e::ShotPath("qs-alchemy-task2.png"));
    const int oneTick = TickPoints(shot);
    EXPECT_GT(Carry(input, field, steam2, air2, LooksSteam), 3) << "the steam follows the pointer";
    const int cloud = WaitForPiece(field, LooksCloud);
    ASSERT_NE(cloud, 0) << "the cloud stands on a spot";
    EXPECT_TRUE(lit(Capture())) << "a known element opens no popup";
    EXPECT_GT(Carry(input, field, cloud, water2, LooksCloud), 3) << "the cloud follows the pointer";
    ASSERT_TRUE(e2e::WaitFor([&] { return darkened(Capture()); }, 20s))
        << "the second task's popup" << game->Output();

    // Closed by a touch, the win: the rain flies to its goal, both final pieces come back from
    // their goals and gather in the middle, cloud left and rain right, then leave for the map.
    reads->Clear();
    ASSERT_TRUE(closePopup()) << "a touch closes the second popup";
    const ScreenPoint centre = field.Centre();
    const float side = field.SpotSide();
    const ScreenPoint left = field.Picture({centre.x - static_cast<int>(side), centre.y});
    const ScreenPoint right = field.Picture({centre.x + static_cast<int>(side), centre.y});
    std::vector<Screenshot> win;
    bool gathered = false;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            Screenshot now = Capture();
            const bool both = ColourAround(now, left, side, LooksCloud) > 5 &&
                              ColourAround(now, right, side, LooksRain) > 5;
            if (both && !gathered)
            {
                now.WritePng(e2e::ShotPath("qs-alchemy-win.png"));
            }
            gathered = gathered || both;
            if (win.size() < 40)
            {
                win.push_back(std::move(now));
            }
            return reads->Contains("map_scenes.ani");
        },
        40s))
        << "the map again" << game->Output();
    ASSERT_FALSE(win.empty());
    EXPECT_TRUE(gathered) << "the final pieces gathered in the middle; see " << e2e::ShotPath("");
    EXPECT_GT(TickPoints(win.front()), oneTick + oneTick / 2) << "both goals ticked";
    win[win.size() / 2].WritePng(e2e::ShotPath("qs-alchemy-win-middle.png"));
    win.back().WritePng(e2e::ShotPath("qs-alchemy-win-end.png"));
    EXPECT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 30s));

    // Back on the map, which opens on the alchemy icon again: the level's cloud and rain fly to
    // their places beside it, the cloud settles there and the garden under it blooms in the
    // rain. Then the figure walks on to level 5.
    std::vector<Screenshot> arrival;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            if (arrival.size() < 60)
            {
                arrival.push_back(Capture());
            }
            return reads->Contains("map_rain_activate.ogg");
        },
        30s))
        << "the rain's voice as the garden blooms" << game->Output();
    EXPECT_TRUE(reads->Contains("map_interscene_fx1.ogg")) << "the carried pieces set off";
    EXPECT_TRUE(reads->Contains("map_cloud_activate.ogg")) << "the cloud's voice as it settles";
    ASSERT_FALSE(arrival.empty());
    arrival[arrival.size() / 2].WritePng(e2e::ShotPath("qs-alchemy-map-flight.png"));
    // The garden's sparkles fade over its bed while the rain ends: wait for the bed and the
    // cloud to show clear, as a loaded machine may take a while.
    Screenshot bloomed;
    e2e::WaitFor(
        [&]
        {
            bloomed = Capture();
            return garden.Earth(bloomed) > 20 && garden.Cloud(bloomed) > 20;
        },
        20s);
    bloomed.WritePng(e2e::ShotPath("qs-alchemy-map-after.png"));
    EXPECT_GT(garden.Earth(bloomed), 20) << "the garden's bed by the alchemy icon; see "
                                         << e2e::ShotPath("qs-alchemy-map-after.png");
    EXPECT_GT(garden.Cloud(bloomed), 20)
        << "the cloud over the garden; see " << e2e::ShotPath("qs-alchemy-map-after.png");
    const ScreenPoint level5 = stages.Icon(0, "level005", garden.Scroll());
    Screenshot walked;
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            walked = Capture();
            return e2e::ShowsFigureAt(walked, level5);
        },
        20s))
        << "the figure walks to level 5; see " << e2e::ShotPath("qs-alchemy-map-level5.png");
    walked.WritePng(e2e::ShotPath("qs-alchemy-map-level5.png"));

    // The reactions in the order performed, each once; alchemy level 4 passed and level 5 open;
    // the tutorial recorded.
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            return e2e::Descrambled(User("alchemylog.txt"))
                       .find("Reactions={ 1002, 4005, 2009 }") != std::string::npos;
        },
        10s))
        << e2e::Descrambled(User("alchemylog.txt"));
    const auto saved = [&] { return e2e::Descrambled(User("settings.txt")); };
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            const std::string text = saved();
            return text.find("ProgressMain={ 4, 3, 2, 2, 1, 0 }") != std::string::npos &&
                   AlchemyProgress(text) >= 2;
        },
        10s))
        << saved();
    EXPECT_NE(saved().find("Complete={ 4, 1 }"), std::string::npos) << saved();
    EXPECT_TRUE(game->Running()) << game->Output();
}

} // namespace
