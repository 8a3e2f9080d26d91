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

} // namespace
} // namespace Content
