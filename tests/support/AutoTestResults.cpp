/*
 * Prepares the input files of an automatic test run and takes its output apart again. Lists and
 * levels are written in binary mode so that their bytes reach the disk unchanged; result files are
 * then found by name, split into lines and split again into fields.
 */
#include "support/AutoTestResults.h"

#include "support/Fixtures.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine::Testing
{

void WriteAutoTests(const std::filesystem::path& folder, const std::string& text)
{
    std::ofstream(folder / "autotests.desc", std::ios::binary) << text;
}

void CopyScrambledLevel(const std::string& name, const std::filesystem::path& folder)
{
    // The fixture is stored readable and scrambled in memory, so the copy differs from the file
    // under tests/fixtures.
    std::string bytes = ReadFixture("levels/" + name);
    Engine::ScrambleBytes(bytes);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

std::vector<std::filesystem::path> AutoTestResultFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename().string().starts_with("autotest_"))
        {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, so sorting keeps indexes into the result stable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    // For "a\r\nb" start stops at 3 while the size is 4: the test fails, yet {"a"} is still
    // returned.
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

std::vector<std::string> ResultFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    // "a\t\tb\t" gives "a", "" and "b": an empty field between tabs is kept, and the closing tab
    // adds none.
    for (std::string field; std::getline(in, field, '\t');)
    {
        fields.push_back(field);
    }
    return fields;
}

} // namespace Engine::Testing
