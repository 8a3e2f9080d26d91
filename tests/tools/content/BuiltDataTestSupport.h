#pragma once
// The layout, skeleton and interface-picture data as the build makes it, without the slow
// pictures and sounds (the sounds the code names stand in as empty files), built once per test
// suite that asks for it; and a damaged copy's helpers for the builder's checks.

#include "ButtonTextures.h"
#include "ContentBuilder.h"
#include "DialogTextures.h"
#include "SkeletonGenerator.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace Content::Testing
{

namespace fs = std::filesystem;

class BuiltData
{
public:
    // Call from SetUpTestSuite; Path() is the data folder afterwards.
    static void Build()
    {
        Folder() = std::make_unique<Engine::Testing::TempFolder>("qs-built-data");
        ASSERT_TRUE(Folder()->Made());
        const fs::path& data = Folder()->Path();
        std::string error;
        ASSERT_TRUE(ContentBuilder::Build(QS_CONTENT_DIR, data, error)) << error;
        ASSERT_TRUE(SkeletonGenerator::Generate(data, error)) << error;
        ASSERT_TRUE(ButtonTextures::Generate(data, error)) << error;
        ASSERT_TRUE(DialogTextures::Generate(data, error)) << error;
        fs::create_directories(data / "sounds");
        for (const char* sound : {"music_menu.ogg", "click.ogg", "map_start_alchemy_level.ogg"})
        {
            std::ofstream(data / "sounds" / sound);
        }
    }
    // Call from TearDownTestSuite.
    static void Remove() { Folder().reset(); }
    static const fs::path& Path() { return Folder()->Path(); }

private:
    static std::unique_ptr<Engine::Testing::TempFolder>& Folder()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
};

// One thing the builder's check must catch: what is taken from a copy of the data, and the name
// its message gives.
struct Damage
{
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* missing;
};

// Each damage on a fresh copy of the data folder: the check fails and names what is missing.
template <typename Check, typename Damages>
void ExpectEachDamageCaught(const fs::path& data, const fs::path& scratch, Check check,
                            const Damages& damages)
{
    for (const Damage& damage : damages)
    {
        fs::remove_all(scratch);
        fs::copy(data, scratch, fs::copy_options::recursive);
        damage.apply(scratch);
        std::string error;
        EXPECT_FALSE(check(scratch, error)) << damage.name;
        EXPECT_NE(error.find(damage.missing), std::string::npos) << damage.name << ": " << error;
    }
}

// Removes the first occurrence of the line from a data file, scrambled or plain.
inline void RemoveLine(const fs::path& file, const std::string& line, bool scrambled)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(file, text)) << file;
    if (scrambled)
    {
        text = ContentBuilder::ScrambleNarrow(text);
    }
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.erase(at, line.size());
    ASSERT_TRUE(WriteFileBytes(file, scrambled ? ContentBuilder::ScrambleNarrow(text) : text));
}

} // namespace Content::Testing
