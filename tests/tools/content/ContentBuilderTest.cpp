/*
 * Runs the content builder on small made-up source trees and on the shipped content, then reads
 * the output back through the game's own file system, desc parser and string table, so the format
 * is tested from both ends. A test writes sources below content in its root folder, builds them
 * into data, and calls FileSystem::Init only after the build when it wants to read as the game
 * does. Other tests check the naming rules alone, or take files the game itself wrote and decode
 * them with the builder's functions. Builds that must fail are also checked for an error that
 * names the offending file.
 */
#include "ContentBuilder.h"

#include "BuiltDataTestSupport.h"
#include "DataCheck.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Content
{
namespace
{

using Engine::FileSystem;

class ContentBuilderTest : public Engine::Testing::FileSystemTest
{
protected:
    // The string table is static, so strings loaded by one test would still be there for the next.
    // It is emptied before the base class tears down.
    void TearDown() override
    {
        Engine::StringTable::Clear();
        FileSystemTest::TearDown();
    }

    // For builds that must succeed: an error text is reported as a test failure even when Build
    // returns true. Tests that expect a refusal call ContentBuilder::Build themselves and examine
    // the error.
    bool BuildData()
    {
        std::string error;
        const bool built = ContentBuilder::Build(Root / "content", Root / "data", error);
        EXPECT_TRUE(error.empty()) << error;
        return built;
    }
};

TEST(ContentRules, EachFileGoesTheWayItsReaderExpects)
{
    // The edge cases matter most here: LevelPacks.DESC shows that letter case is ignored,
    // autotests.desc is copied although other .desc files are scrambled, and strings_.txt, with
    // nothing after its underscore, does not count as a language variant.
    const std::pair<const char*, ContentKind> cases[] = {
        {"gameplay.desc", ContentKind::Scramble},
        {"game_scenes.ani", ContentKind::Scramble},
        {"LevelPacks.DESC", ContentKind::Scramble},
        {"mainmenu_v.desc", ContentKind::Scramble},
        {"mainmenu.colors", ContentKind::Scramble},
        {"level001.lvl", ContentKind::Scramble},
        {"shaders.desc", ContentKind::Scramble},
        {"fonts.desc", ContentKind::Scramble},
        {"autotests.desc", ContentKind::Copy},
        {"strings.txt", ContentKind::WideText},
        {"Strings_de.txt", ContentKind::WideText},
        {"tutorial.txt", ContentKind::WideText},
        {"credits.txt", ContentKind::WideText},
        {"strings_.txt", ContentKind::Copy},
        {"textures.atlases", ContentKind::Copy},
        {"water.frag", ContentKind::Copy},
        {"chip.png", ContentKind::Copy},
        {"readme", ContentKind::Copy},
    };
    for (const auto& [name, kind] : cases)
    {
        EXPECT_EQ(ClassifyContentFile(name), kind) << name;
    }
}

TEST_F(ContentBuilderTest, TheGameReadsWhatTheBuilderWrites)
{
    const std::string desc =
        "// tuning\r\nScorePerTile={ 10, 20 }\r\n<Pack>\r\n{\r\nName=one\r\n}\r\n";
    Put("content/gameplay.desc", desc);
    const std::string level = "<Level>\n{\nSubset={ 1, 2, 3, 4 }\nMode=0\nField={\n0 0 0\n}\n}\n";
    Put("content/levels/level001.lvl", level);
    Put("content/autotests.desc", "Autotests={ 900 }\n");
    // Covers a UTF-8 byte order mark, a two-byte and a three-byte character, and a braced value
    // that runs over a line break.
    Put("content/strings.txt", "\xEF\xBB\xBFtitle=Caf\xC3\xA9 \xE2\x98\x85\nlong={one\n two}\n");
    // The length is given because the bytes hold a zero; without it the string would end after the
    // first four.
    Put("content/pics/chip.png", std::string("\x89PNG\0\x01", 6));
    Put("content/.hidden.desc", "x=1\n");
    ASSERT_TRUE(BuildData());

    // The data file must differ from its source, or the reads below would prove nothing about
    // scrambling.
    EXPECT_NE(Get("data/gameplay.desc"), desc);
    EXPECT_EQ(Get("data/autotests.desc"), "Autotests={ 900 }\n");
    EXPECT_EQ(Get("data/pics/chip.png"), std::string("\x89PNG\0\x01", 6));
    EXPECT_FALSE(std::filesystem::exists(Root / "data/.hidden.desc"));

    FileSystem::Init();
    std::string text;
    ASSERT_TRUE(FileSystem::ReadText("gameplay.desc", text, true));
    Engine::DescNode node(text);
    std::vector<int32_t> scores;
    EXPECT_TRUE(node.GetIntList("ScorePerTile", scores));
    EXPECT_EQ(scores, (std::vector<int32_t>{10, 20}));
    ASSERT_EQ(node.Blocks.size(), 1u);
    EXPECT_TRUE(FileSystem::ReadText("level001.lvl", text, true));
    EXPECT_EQ(text, level);

    Engine::StringTable::Load("strings.txt");
    EXPECT_EQ(Engine::StringTable::Get("title"), u"Caf\u00e9 \u2605");
    EXPECT_EQ(Engine::StringTable::Get("long"), u"one\n two");
    // The output is little-endian UTF-16: its mark FF FE, then 't' as 74 00. The source's own
    // UTF-8 mark must not turn up as a character before the title. The view needs its length of 4
    // because the last byte is zero.
    EXPECT_TRUE(Get("data/strings.txt").starts_with(std::string_view("\xFF\xFEt\0", 4)));
}

TEST_F(ContentBuilderTest, InvalidUtf8InAStringTableFailsTheBuild)
{
    // C3 opens a two-byte sequence, but the bracket after it (28) is no continuation byte, which
    // would lie between 80 and BF.
    Put("content/strings.txt", "title=\xC3(\n");
    std::string error;
    EXPECT_FALSE(ContentBuilder::Build(Root / "content", Root / "data", error));
    EXPECT_NE(error.find("strings.txt"), std::string::npos);
}

TEST_F(ContentBuilderTest, ACreditsListWithoutItsFinalLineFeedFailsTheBuild)
{
    // An empty list passes, and so does one with CRLF line ends, since its last byte is still a
    // line feed.
    const std::pair<const char*, bool> cases[] = {
        {"Art\nMusic\n", true}, {"Art\r\nMusic\r\n", true}, {"", true}, {"Art\nMusic", false},
        {"Art", false},
    };
    for (const char* name : {"credits.txt", "credits_de.txt", "Credits.TXT"})
    {
        for (const auto& [text, builds] : cases)
        {
            SCOPED_TRACE(testing::Message() << name << " \"" << text << "\"");
            // Each case starts from an empty folder. Otherwise the credits.txt left by the last
            // case, "Art", would also fail the valid credits_de.txt cases that follow.
            std::filesystem::remove_all(Root / "content");
            Put(std::string("content/") + name, text);
            std::string error;
            EXPECT_EQ(ContentBuilder::Build(Root / "content", Root / "data", error), builds);
            // Both sides are truth values: the error names the file exactly when the build is
            // meant to fail.
            EXPECT_EQ(error.find(name) != std::string::npos, !builds) << error;
        }
    }
    // Other text files keep their last line as it is.
    std::filesystem::remove_all(Root / "content");
    Put("content/strings.txt", "title=Hello");
    EXPECT_TRUE(BuildData());
}

TEST(ContentRules, TheDefaultProgramsVertexSourceGoesUnderEachOfTheirNames)
{
    EXPECT_EQ(DataFileNames("default_vs.glsl"),
              (std::vector<std::string>{"default_vs.glsl", "multiply_vs.glsl", "grayscale_vs.glsl",
                                        "opaque_vs.glsl"}));
    for (const char* own : {"default_fs.glsl", "water_low_vs.glsl", "blur_vs.glsl", "level001.lvl"})
    {
        EXPECT_EQ(DataFileNames(own), std::vector<std::string>{own});
    }
    // Only the vertex names of the default programs are taken. A fragment source such as
    // multiply_fs.glsl is still allowed, and the refusal of multiply_vs.glsl points to the shared
    // source.
    std::string error;
    EXPECT_TRUE(CheckSourceName("water_low_vs.glsl", error));
    EXPECT_TRUE(CheckSourceName("multiply_fs.glsl", error));
    EXPECT_FALSE(CheckSourceName("multiply_vs.glsl", error));
    EXPECT_NE(error.find("default_vs.glsl"), std::string::npos) << error;
}

// The shipped shaders: one vertex source serves every program built as a default program, and
// the game finds both sources of every program of the shader list by their own names, as it
// always has; a program's own vertex source would be written over, so it fails the build; and
// the data check names a program's missing source.
TEST_F(ContentBuilderTest, TheDefaultProgramsShareOneVertexSourceTheGameFindsUnderTheirNames)
{
    const std::filesystem::path shipped = QS_CONTENT_DIR;
    // Copying a folder creates the target folder but not its parents, so content must exist first.
    std::filesystem::create_directories(Root / "content");
    std::filesystem::copy(shipped / "shaders", Root / "content/shaders");
    std::filesystem::copy_file(shipped / "shaders.desc", Root / "content/shaders.desc");
    ASSERT_TRUE(BuildData());
    FileSystem::Init();
    std::string text;
    ASSERT_TRUE(FileSystem::ReadText("shaders.desc", text, true));
    std::vector<std::string> programs;
    ASSERT_TRUE(Engine::DescNode(text).GetStringList("Shaders", programs));
    for (const char* program : Engine::DefaultPrograms)
    {
        EXPECT_NE(std::find(programs.begin(), programs.end(), program), programs.end()) << program;
        EXPECT_EQ(Get(std::string("data/shaders/") + program + "_vs.glsl"),
                  Get("content/shaders/default_vs.glsl"))
            << program;
    }
    for (const std::string& program : programs)
    {
        for (const std::string& source : {program + "_vs.glsl", program + "_fs.glsl"})
        {
            // Looked up by bare file name, without the shaders folder. The assertion stops the
            // test before a null node is used.
            Engine::FileNode* file = FileSystem::Find(source);
            ASSERT_NE(file, nullptr) << source;
            EXPECT_TRUE(file->ReadText(text, false)) << source;
            EXPECT_FALSE(text.empty()) << source;
        }
    }
    size_t vertexSources = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "shaders"))
    {
        vertexSources += entry.path().filename().string().ends_with("_vs.glsl") ? 1 : 0;
    }
    // One shared source plus one for each other program: ten programs with four default ones among
    // them would need seven. A leftover vertex source that no program uses breaks the count too.
    EXPECT_EQ(vertexSources, programs.size() - std::size(Engine::DefaultPrograms) + 1);

    // The text equals the shared source, so the build can only be refusing the name.
    Put("content/shaders/grayscale_vs.glsl", Get("content/shaders/default_vs.glsl"));
    std::string error;
    EXPECT_FALSE(ContentBuilder::Build(Root / "content", Root / "data", error));
    EXPECT_NE(error.find("grayscale_vs.glsl"), std::string::npos) << error;

    // A full copy of the built data passes the check first, so the failure afterwards comes from
    // the removed file alone.
    const std::filesystem::path data = Root / "built";
    Testing::CopyData(data);
    ASSERT_TRUE(DataCheck::CheckFixedNames(data, error)) << error;
    std::filesystem::remove(data / "shaders/opaque_vs.glsl");
    EXPECT_FALSE(DataCheck::CheckFixedNames(data, error));
    EXPECT_NE(error.find("opaque_vs.glsl"), std::string::npos) << error;
}

TEST_F(ContentBuilderTest, DescramblingASaveOfTheGameGivesItsPlainText)
{
    FileSystem::Init();
    ASSERT_TRUE(
        FileSystem::UserRoot.CreateAndWriteString("settings.txt", "Money={ 5, 0, 5 }\n", true));
    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteWideString("players.txt", u"Name=Zo\u00eb\n"));

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Root / "user/settings.txt", bytes));
    // The function that scrambles also restores: applied to the game's scrambled bytes, it gives
    // the plain text.
    EXPECT_EQ(ContentBuilder::ScrambleNarrow(bytes), "Money={ 5, 0, 5 }\n");

    ASSERT_TRUE(ReadFileBytes(Root / "user/players.txt", bytes));
    std::string utf8;
    ASSERT_TRUE(ContentBuilder::DescrambleWide(bytes, utf8));
    EXPECT_EQ(utf8, "Name=Zo\xC3\xAB\n");
    // And the other way: a UTF-16 file made by the builder is what the game writes.
    EXPECT_EQ(ContentBuilder::ScrambleWide("Name=Zo\xC3\xAB\n"), bytes);
    // Two bytes, a bare UTF-16 mark with no text after it, are refused.
    EXPECT_FALSE(ContentBuilder::DescrambleWide("\xFF\xFE", utf8));
}

TEST_F(ContentBuilderTest, TheShippedContentBuildsAndHoldsNoLanguageVariant)
{
    std::string error;
    ASSERT_TRUE(ContentBuilder::Build(QS_CONTENT_DIR, Root / "data", error)) << error;
    FileSystem::Init();
    for (const char* code : {"de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru", "sv"})
    {
        EXPECT_EQ(FileSystem::Find(std::string("strings_") + code + ".txt"), nullptr) << code;
    }
    std::string text;
    ASSERT_TRUE(FileSystem::ReadText("gameplay.desc", text, true));
    int32_t step = 0;
    EXPECT_TRUE(Engine::DescNode(text).GetInt("EndLevelBonusScoreStep", step));
    // This number and the string below are the shipped content's own values, so changing either
    // there means changing it here.
    EXPECT_EQ(step, 1000);
    Engine::StringTable::Load("strings.txt");
    EXPECT_EQ(Engine::StringTable::Get("play"), u"Play");
}

} // namespace
} // namespace Content
