#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace
{
// Every random choice must go through the game's generator: the C library's rand() has another
// range, and <random> engines would give other sequences than the game's formulas expect.
TEST(GameRandom, IsTheOnlyGeneratorInTheCode)
{
    const std::regex forbidden(
        R"((^|[^A-Za-z_:.>])(std::)?s?rand\s*\(|<random>|mt19937|random_device)");
    std::vector<std::string> offenders;
    for (const char* folder : {"Common_Source", "game"})
    {
        std::filesystem::path root = std::filesystem::path(QS_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            {
                continue;
            }
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line))
            {
                std::string code = line.substr(0, line.find("//"));
                if (std::regex_search(code, forbidden))
                {
                    offenders.push_back(entry.path().string() + ": " + line);
                    break;
                }
            }
        }
    }
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}
} // namespace
