#include "ButtonTextures.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace Content
{
namespace
{

TEST(ButtonTexturesTest, EveryButtonHasAPressedVariantThatDecodes)
{
    const std::filesystem::path& root = Testing::BuiltData::Path();

    const std::vector<std::string> names = ButtonTextures::FileNames();
    for (const char* name :
         {"cmn_button_close_hl.png", "button_res_add_life_gray.png", "cmn_button_sound_off_hl.png"})
    {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (const std::string& name : names)
    {
        const bool variant = name.find("_hl.png") != std::string::npos ||
                             name.find("_gray.png") != std::string::npos;
        if (!variant)
        {
            const std::string stem = name.substr(0, name.size() - 4);
            EXPECT_NE(std::find(names.begin(), names.end(), stem + "_hl.png"), names.end()) << name;
        }
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(root / "textures" / name, bytes)) << name;
        Engine::TextureImage image;
        EXPECT_TRUE(Engine::DecodeTextureFile(Engine::GetFileExtension(name),
                                              reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size(), true, image))
            << name;
        EXPECT_GT(image.width, 0) << name;
    }
}

// A button's sign is drawn in white.
bool IsWhite(const Engine::TextureImage& image, int x, int y)
{
    const uint8_t* pixel = image.pixels.data() + y * image.RowStride() + x * image.bytesPerPixel;
    return pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230 && pixel[3] > 200;
}

// The box round every white pixel of the picture: left, top, right, bottom; right is -1 without
// any.
std::array<int, 4> SignBox(const Engine::TextureImage& image)
{
    std::array<int, 4> box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            if (IsWhite(image, x, y))
            {
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                       std::max(box[3], y)};
            }
        }
    }
    return box;
}

// The pause sign is two upright bars: across the sign's middle row two white runs, down its
// middle column no white at all, and each bar white from end to end. A ring would be white at
// the top and bottom of the middle column; a single bar would be white at the centre.
TEST(ButtonTexturesTest, ThePauseButtonShowsTwoUprightBars)
{
    std::string bytes;
    ASSERT_TRUE(
        ReadFileBytes(Testing::BuiltData::Path() / "textures" / "cmn_button_pause.png", bytes));
    Engine::TextureImage image;
    ASSERT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size(), true, image));
    const auto white = [&image](int x, int y) { return IsWhite(image, x, y); };
    const auto [left, top, right, bottom] = SignBox(image);
    ASSERT_GE(right, 0) << "the button carries a white sign";
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    int runs = 0;
    for (int x = left; x <= right; ++x)
    {
        runs += white(x, middleY) && (x == left || !white(x - 1, middleY)) ? 1 : 0;
    }
    EXPECT_EQ(runs, 2) << "two bars across the middle row";
    int whiteInGap = 0;
    for (int y = top; y <= bottom; ++y)
    {
        whiteInGap += white(middleX, y) ? 1 : 0;
    }
    EXPECT_EQ(whiteInGap, 0) << "the gap between the bars is the button's colour";
    const int barWidth = (right - left + 1) / 4;
    for (const int x : {left + barWidth / 2, right - barWidth / 2})
    {
        int gapsInBar = 0;
        for (int y = top + 3; y <= bottom - 3; ++y)
        {
            gapsInBar += white(x, y) ? 0 : 1;
        }
        EXPECT_EQ(gapsInBar, 0) << "the bar in column " << x << " is white from end to end";
    }
    EXPECT_GT(bottom - top, 2 * barWidth) << "the bars stand upright";
}
// The settings button's sign is a cog wheel, which reads as the settings at a glance: round the
// sign's middle a circle through its teeth crosses eight white teeth with the button's colour
// between them, a circle through its wheel is white all round, and the hole in the middle is
// the button's colour. A bare ring would show no teeth.
TEST(ButtonTexturesTest, TheSettingsButtonShowsAGearOfEightTeeth)
{
    for (const char* name : {"button_settings.png", "button_settings_hl.png"})
    {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(Testing::BuiltData::Path() / "textures" / name, bytes));
        Engine::TextureImage image;
        ASSERT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size(), true, image));
        const auto white = [&image](float x, float y)
        { return IsWhite(image, static_cast<int>(x), static_cast<int>(y)); };
        const auto [left, top, right, bottom] = SignBox(image);
        ASSERT_GE(right, 0) << name << " carries a white sign";
        const float cx = (left + right) * 0.5f;
        const float cy = (top + bottom) * 0.5f;
        const float reach = (right - left) * 0.5f;
        // White and not, at each of many steps round a circle; runs counted round the circle.
        const auto around = [&](float radius)
        {
            std::vector<bool> marks;
            for (int step = 0; step < 720; ++step)
            {
                const float angle = 6.2831853f * static_cast<float>(step) / 720.0f;
                marks.push_back(
                    white(cx + std::cos(angle) * radius, cy + std::sin(angle) * radius));
            }
            return marks;
        };
        const std::vector<bool> teeth = around(reach * 0.85f);
        int runs = 0;
        for (size_t i = 0; i < teeth.size(); ++i)
        {
            runs += teeth[i] && !teeth[(i + teeth.size() - 1) % teeth.size()] ? 1 : 0;
        }
        EXPECT_EQ(runs, 8) << name << ": teeth round the wheel";
        const std::vector<bool> wheel = around(reach * 0.5f);
        EXPECT_EQ(std::count(wheel.begin(), wheel.end(), true), 720) << name << ": the wheel";
        EXPECT_FALSE(white(cx, cy)) << name << ": the hole in the middle";
    }
}

Engine::TextureImage ReadPicture(const std::filesystem::path& file)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(file, bytes)) << file;
    Engine::TextureImage image;
    EXPECT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size(), true, image))
        << file;
    return image;
}

// The largest rect (width, height, where) of any shipped layout control that shows the picture.
std::map<std::string, std::tuple<float, float, std::string>> ShownSizes()
{
    std::map<std::string, std::tuple<float, float, std::string>> sizes;
    const std::regex block(R"(<GUIControl>\s*\{([^}]*Rect=\{[^}]*\}[^}]*)\})");
    const std::regex texture(R"(Texture=(\S+))");
    const std::regex rect(R"(Rect=\{\s*([-\d.]+),\s*([-\d.]+),\s*([-\d.]+),\s*([-\d.]+))");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QS_CONTENT_DIR) / "layouts"))
    {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        for (std::sregex_iterator it(all.begin(), all.end(), block), end; it != end; ++it)
        {
            const std::string body = (*it)[1];
            std::smatch t;
            std::smatch r;
            if (!std::regex_search(body, t, texture) || !std::regex_search(body, r, rect))
            {
                continue;
            }
            const float w = std::fabs(std::stof(r[3]) - std::stof(r[1]));
            const float h = std::fabs(std::stof(r[4]) - std::stof(r[2]));
            auto& shown = sizes[t[1]];
            if (w * h > std::get<0>(shown) * std::get<1>(shown))
            {
                shown = {w, h, entry.path().filename().string()};
            }
        }
    }
    return sizes;
}

// Drawn at the size they are shown on the reference screen or larger, so that no button is
// magnified there, and with signs whose edges go from white to the button's colour within two
// pixels.
TEST(ButtonTexturesTest, ButtonsAreDrawnAtLeastAsLargeAsTheyAreShownWithCrispSigns)
{
    const std::filesystem::path folder = Testing::BuiltData::Path();
    const auto sizes = ShownSizes();
    int checked = 0;
    for (const std::string& name : ButtonTextures::FileNames())
    {
        const auto shown = sizes.find(name);
        if (shown == sizes.end())
        {
            continue;
        }
        const Engine::TextureImage image = ReadPicture(folder / "textures" / name);
        const auto& [w, h, where] = shown->second;
        EXPECT_GE(static_cast<float>(image.width), w) << name << " in " << where;
        EXPECT_GE(static_cast<float>(image.height), h) << name << " in " << where;
        ++checked;
    }
    EXPECT_GE(checked, 20);

    // Across the middle row of the pause sign's bars.
    const Engine::TextureImage pause = ReadPicture(folder / "textures" / "cmn_button_pause.png");
    const int y = pause.height / 2 - 4;
    int soft = 0;
    for (int x = 0; x < pause.width; ++x)
    {
        const uint8_t* pixel =
            pause.pixels.data() + y * pause.RowStride() + x * pause.bytesPerPixel;
        // Between the button's blue (0x3C8CE8) and the sign's white: an edge pixel.
        const bool blue =
            std::abs(pixel[0] - 0x3C) <= 3 && std::abs(pixel[1] - 0x8C) <= 3 && pixel[2] > 225;
        const bool white = pixel[0] > 250 && pixel[1] > 250 && pixel[2] > 250;
        const bool between = pixel[0] > 0x3C + 3 && pixel[1] > 0x8C + 3 && pixel[2] > 225;
        soft += pixel[3] == 255 && !blue && !white && between ? 1 : 0;
    }
    EXPECT_LE(soft, 8) << "four edges of two bars, two pixels each";
}

} // namespace
} // namespace Content
