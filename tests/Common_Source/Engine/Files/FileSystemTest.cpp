/*
 * Checks how FileSystem resolves a bare file name over two trees, data and user, and how saves
 * through UserRoot change the answer. Tests that need files lay them out with Put before calling
 * Init, which builds the index that lookups use; a save then adds its own node without another
 * Init. The index and the language suffix are static state shared by the tests, so the fixture
 * resets them around each one. The last test does without the fixture and saves through a node
 * that belongs to no tree.
 */
#include "support/FileSystemTest.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

namespace Engine
{
namespace
{

using Testing::FileSystemTest;

// ScrambleBytes works in place, so the by-value parameter is the copy that gets changed; the same
// call on scrambled text gives the plain text back.
std::string Scrambled(std::string text)
{
    ScrambleBytes(text);
    return text;
}

TEST_F(FileSystemTest, FindsByBareNameInAnyCaseWhateverFoldersTheRequestNames)
{
    Put("data/levels/deep/Settings.TXT", "x=1");
    FileSystem::Init();
    ASSERT_TRUE(FileSystem::Initialised);
    for (const char* request :
         {"settings.txt", "SETTINGS.txt", "other/folder/settings.txt", "a\\b\\Settings.TXT"})
    {
        const FileNode* node = FileSystem::Find(request);
        ASSERT_NE(node, nullptr) << request;
        EXPECT_EQ(node->Name, "Settings.TXT");
    }
    // The whole file name has to match: an empty request finds nothing, and neither does the stem
    // without its extension.
    EXPECT_EQ(FileSystem::Find(""), nullptr);
    EXPECT_EQ(FileSystem::Find("settings"), nullptr);

    size_t length = 0;
    const uint8_t* bytes = FileSystem::GetData("settings.txt", length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "x=1");
    // Release empties the node's bytes but leaves the node in the index, so the name can still be
    // found afterwards.
    FileSystem::Release("settings.txt");
    EXPECT_TRUE(FileSystem::Find("settings.txt")->Bytes.empty());
    EXPECT_EQ(FileSystem::GetData("missing.txt", length), nullptr);
    std::string text;
    EXPECT_FALSE(FileSystem::ReadText("missing.txt", text, false));
    EXPECT_TRUE(text.empty());
}

TEST_F(FileSystemTest, LanguageVariantFirstInEitherTreeThenThePlainName)
{
    Put("data/strings.txt", "plain data");
    Put("user/strings_de.txt", "de user");
    Put("data/tutorial_fr.txt", "fr data");
    Put("user/tutorial.txt", "plain user");
    Put("data/credits.txt", "credits");
    FileSystem::Init();
    std::string text;

    FileSystem::LanguageSuffix = "de";
    EXPECT_TRUE(FileSystem::ReadText("strings.txt", text, false));
    EXPECT_EQ(text, "de user");
    EXPECT_TRUE(FileSystem::ReadText("credits.txt", text, false));
    EXPECT_EQ(text, "credits");

    // The two orders of preference conflict here: the French variant lies in the data tree, the
    // plain name in the user tree. The variant wins, so it must be looked for in both trees before
    // the plain name is tried in either.
    FileSystem::LanguageSuffix = "fr";
    EXPECT_TRUE(FileSystem::ReadText("Tutorial.TXT", text, false));
    EXPECT_EQ(text, "fr data");

    // The result is stem, "_", suffix, "." and extension. The stem keeps its case while "TXT"
    // comes back as "txt", and a name without an extension still gets the dot, hence "noext_fr.".
    EXPECT_EQ(FileSystem::LocalizedName("Strings.TXT"), "Strings_fr.txt");
    EXPECT_EQ(FileSystem::LocalizedName("noext"), "noext_fr.");
    FileSystem::LanguageSuffix.clear();
    EXPECT_EQ(FileSystem::LocalizedName("Strings.TXT"), "Strings.TXT");
}

TEST_F(FileSystemTest, LanguageProbeSkipsMissingAndEmptyTables)
{
    // The start-up language choice: the first strings_<code>.txt that reads as UTF-16 text.
    Put("data/strings_de.txt", EncodeWideText(u"", false));
    // A byte order mark and half a unit: three bytes cannot be whole UTF-16 units, so the read has
    // to fail.
    Put("data/strings_es.txt", "\xFF\xFE\x41");
    Put("data/strings_it.txt", EncodeWideText(u"hello=Ciao\n", false));
    FileSystem::Init();
    std::string chosen;
    // "de" holds no text, "es" is cut short and "fr" has no file, so the loop passes over all
    // three, stops at "it" and never asks for "ja".
    for (const char* code : {"de", "es", "fr", "it", "ja"})
    {
        FileNode* node = FileSystem::Find(std::string("strings_") + code + ".txt");
        std::u16string text;
        if (node != nullptr && node->ReadWideText(text, false))
        {
            chosen = code;
            break;
        }
    }
    EXPECT_EQ(chosen, "it");
}

TEST_F(FileSystemTest, UserFileShadowsDataFileAndImagesAreListedPerTree)
{
    Put("data/img/Chip.PNG", "data");
    Put("user/chip.png", "user");
    Put("data/back.webp", "");
    Put("data/photo.jpg", "");
    Put("data/tex.pvr", "");
    Put("data/notes.txt", "");
    Put("data/img/Thumbs.db", "");
    Put("user/deep/THUMBS.DB", "");
    FileSystem::Init();

    std::string text;
    EXPECT_TRUE(FileSystem::ReadText("CHIP.png", text, false));
    EXPECT_EQ(text, "user");
    EXPECT_EQ(FileSystem::Find("thumbs.db"), nullptr);

    // The old entry must be gone afterwards: ListImages replaces the list rather than adding to
    // it. Both chip files are expected, the user one first, because the list is per tree and
    // shadowing does not apply to it. The text file and the thumbnail databases stay out.
    std::vector<std::string> images{"stale"};
    FileSystem::ListImages(images);
    EXPECT_EQ(images, (std::vector<std::string>{"back.webp", "chip.png", "Chip.PNG", "photo.jpg",
                                                "tex.pvr"}));
}

// The two files differ only in their folder, so the answer depends on the scan reaching "a" before
// "b".
TEST_F(FileSystemTest, WithinOneTreeTheFileEnumeratedLastWins)
{
    Put("data/a/same.txt", "from a");
    Put("data/b/same.txt", "from b");
    FileSystem::Init();
    std::string text;
    EXPECT_TRUE(FileSystem::ReadText("same.txt", text, false));
    EXPECT_EQ(text, "from b");
}

TEST_F(FileSystemTest, SavesShadowAtOnceAndARewriteKeepsOneIndexEntry)
{
    Put("data/scores.txt", Scrambled("data scores"));
    FileSystem::Init();
    const size_t indexed = FileSystem::Index.size();

    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteString("Scores.txt", "first\r\nline", true));
    // The save adds a node for the user file beside the data file's node, which stays in the index
    // but is now shadowed.
    EXPECT_EQ(FileSystem::Index.size(), indexed + 1);
    std::string text;
    EXPECT_TRUE(FileSystem::ReadText("scores.txt", text, true));
    // Only the read drops the carriage return; the file on disk keeps the text as it was passed
    // in, scrambled.
    EXPECT_EQ(text, "first\nline");
    EXPECT_EQ(Get("user/Scores.txt"), Scrambled("first\r\nline"));

    // Another spelling of the same name must reuse the existing node. The file keeps the spelling
    // of its first save, so Scores.txt is rewritten and no second file or child appears, which
    // matters where file names are case-sensitive.
    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteString("scores.TXT", "second", true));
    EXPECT_EQ(FileSystem::Index.size(), indexed + 1);
    EXPECT_TRUE(FileSystem::ReadText("scores.txt", text, true));
    EXPECT_EQ(text, "second");
    EXPECT_EQ(Get("user/Scores.txt"), Scrambled("second"));
    EXPECT_EQ(FileSystem::UserRoot.Children.size(), 1u);

    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_TRUE(FileSystem::UserRoot.CreateAndWrite("blob.bin", bytes, 3));
    // A write of zero bytes is refused, even with a valid pointer.
    EXPECT_FALSE(FileSystem::UserRoot.CreateAndWrite("empty.bin", bytes, 0));
    EXPECT_EQ(Get("user/blob.bin"), "\x01\x02\x03");
}

TEST_F(FileSystemTest, AFailedOrRefusedFirstSaveLeavesTheDataFileVisible)
{
    Put("data/rfm.txt", "data");
    FileSystem::Init();
    const size_t indexed = FileSystem::Index.size();
    // Two ways to fail: empty text is refused outright, then the write itself fails because its
    // folder is gone. Neither may add a node, since a user node without a file behind it would
    // shadow the data file and hide its contents.
    EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("rfm.txt", "", true));
    std::filesystem::remove_all(Root / "user");
    EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString("rfm.txt", "lost", false));
    EXPECT_EQ(FileSystem::Index.size(), indexed);
    std::string text;
    EXPECT_TRUE(FileSystem::ReadText("rfm.txt", text, false));
    EXPECT_EQ(text, "data");
}

TEST_F(FileSystemTest, SaveNamesThatCouldLeaveTheUserFolderAreRefused)
{
    FileSystem::Init();
    // Backslashes and the drive form are refused as well as slashes. The last name is built with
    // an explicit length, as the constructor would otherwise stop at the zero byte and test plain
    // "a" instead.
    const std::string names[] = {
        "",          ".",       "..",       "../escape.txt",       "a/b.txt",
        "..\\x.txt", "C:x.txt", "/abs.txt", std::string("a\0b", 3)};
    for (const std::string& name : names)
    {
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteString(name, "text", false)) << name;
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWriteWideString(name, u"text")) << name;
        const uint8_t byte = 1;
        EXPECT_FALSE(FileSystem::UserRoot.CreateAndWrite(name, &byte, 1)) << name;
    }
    // A refusal has to leave no trace: no child node, no index entry and, by the listing below, no
    // file anywhere under the temporary root, a half-written one included.
    EXPECT_TRUE(FileSystem::UserRoot.Children.empty());
    EXPECT_TRUE(FileSystem::Index.empty());
    EXPECT_FALSE(std::filesystem::exists(Root / "escape.txt"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root))
    {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"data", "user"}));
    // Dots inside a name are fine.
    EXPECT_TRUE(FileSystem::UserRoot.CreateAndWriteString("..hidden..txt", "ok", false));
}

TEST_F(FileSystemTest, WideSavesReadBackExactlyEvenWhenScrambledUnitsLookLikeCrOrNul)
{
    FileSystem::Init();
    // Units chosen so that their scrambled form is U+000D, then U+0000.
    std::u16string special = {u'\x0D', u'\x00', u'A'};
    // Scrambling is its own inverse, so scrambling the units wanted on disk yields the plain text
    // that will be saved as exactly those units.
    ScrambleWide(special);
    const std::u16string text = special + u"\u00e9\u4e2d";
    ASSERT_TRUE(FileSystem::UserRoot.CreateAndWriteWideString("players.txt", text));
    const std::string bytes = Get("user/players.txt");
    // Two bytes of mark and two for each of the five units make 12. The reader drops carriage
    // returns and zero units from plain text, so it must descramble first; filtering the stored
    // units would lose the first two and shift the rest against their masks.
    ASSERT_EQ(bytes.size(), 2 + 2 * text.size());
    EXPECT_EQ(bytes.substr(0, 6), std::string("\xFF\xFE\x0D\x00\x00\x00", 6));
    std::u16string read;
    EXPECT_TRUE(FileSystem::Find("players.txt")->ReadWideText(read, true));
    EXPECT_EQ(read, text);
}

} // namespace
} // namespace Engine

namespace
{
// Before the file system has its folders, a save has nowhere to go: it must not land in the
// current directory.
TEST(FileSystemBeforeStart, SavesAreRefused)
{
    Engine::FileNode unstarted;
    // A relative name, so a write that got through would land in the current directory, where the
    // check below looks for it.
    const std::string name = "qs-unstarted-save.txt";
    EXPECT_FALSE(unstarted.CreateAndWriteString(name, "progress", true));
    EXPECT_FALSE(std::filesystem::exists(name));
    EXPECT_TRUE(unstarted.Children.empty());
}
} // namespace
