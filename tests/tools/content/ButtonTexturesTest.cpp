#include "ButtonTextures.h"

#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Content
{
namespace
{

TEST(ButtonTexturesTest, EveryButtonHasAPressedVariantThatDecodes)
{
    const Engine::Testing::TempFolder folder("qs-btn");
    ASSERT_TRUE(folder.Made());
    const std::filesystem::path& root = folder.Path();
    std::string error;
    ASSERT_TRUE(ButtonTextures::Generate(root, error)) << error;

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
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The pause sign is two upright bars: across the sign's middle row two white runs, down its
// middle column no white at all, and each bar white from end to end. A ring would be white at
// the top and bottom of the middle column; a single bar would be white at the centre.
TEST(ButtonTexturesTest, ThePauseButtonShowsTwoUprightBars)
{
    const Engine::Testing::TempFolder folder("qs-btn-pause");
    ASSERT_TRUE(folder.Made());
    std::string error;
    ASSERT_TRUE(ButtonTextures::Generate(folder.Path(), error)) << error;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(folder.Path() / "textures" / "cmn_button_pause.png", bytes));
    Engine::TextureImage image;
    ASSERT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size(), true, image));
    const auto white = [&image](int x, int y)
    {
        const uint8_t* pixel =
            image.pixels.data() + y * image.RowStride() + x * image.bytesPerPixel;
        return pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230 && pixel[3] > 200;
    };
    int left = image.width;
    int right = -1;
    int top = image.height;
    int bottom = -1;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            if (white(x, y))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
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
} // namespace
} // namespace Content
