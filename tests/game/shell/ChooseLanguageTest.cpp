/*
 * Checks which language suffix MainLoop::ChooseLanguage settles on for the string tables present,
 * with the files put in place before FileSystem::Init and the choice.
 */
#include "game/shell/MainLoop.h"
#include "support/FileSystemTest.h"

namespace
{
class ChooseLanguageTest : public Engine::Testing::FileSystemTest
{
protected:
    // A UTF-16 little-endian string table with its byte-order mark.
    static std::string Utf16Table(const std::string& ascii)
    {
        std::string bytes = "\xFF\xFE";
        for (char c : ascii)
        {
            // Holds for ASCII only: the character is the low byte and the high byte is zero, so
            // "p" becomes 70 00.
            bytes.push_back(c);
            bytes.push_back('\0');
        }
        return bytes;
    }
};

TEST_F(ChooseLanguageTest, TakesTheFirstNonEmptyTableInCodeOrder)
{
    // The empty French table is passed over, and "it" comes before "sv".
    Put("data/strings_fr.txt", "");
    Put("data/strings_it.txt", Utf16Table("play=Gioca\n"));
    Put("data/strings_sv.txt", Utf16Table("play=Spela\n"));
    Engine::FileSystem::Init();
    MainLoop::ChooseLanguage();
    EXPECT_EQ(Engine::FileSystem::LanguageSuffix, "it");
}

TEST_F(ChooseLanguageTest, KeepsThePlainTablesWithoutAnyVariant)
{
    Put("data/strings.txt", Utf16Table("play=Play\n"));
    Put("data/strings_de.txt", "");
    Engine::FileSystem::Init();
    MainLoop::ChooseLanguage();
    EXPECT_EQ(Engine::FileSystem::LanguageSuffix, "");
}
} // namespace
