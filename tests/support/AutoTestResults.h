#pragma once
// The automatic tests' files for tests that run them: the tests' list and fixture levels put
// into a per-user folder as the game stores them, and the result files read back (their CR LF lines
// and the tab-ended fields of a result line).

#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing
{

// Writes the folder's "autotests.desc" with the text, as it stands.
void WriteAutoTests(const std::filesystem::path& folder, const std::string& text);
// Writes the fixture level of tests/fixtures/levels scrambled into the folder.
void CopyScrambledLevel(const std::string& name, const std::filesystem::path& folder);
// The "autotest_..." files of a folder, sorted by name.
std::vector<std::filesystem::path> AutoTestResultFiles(const std::filesystem::path& folder);
// The lines of a text whose every line ends with CR LF; a rest without one fails the test.
std::vector<std::string> SplitCrLf(const std::string& text);
// The fields of a result line, each ended by a tab.
std::vector<std::string> ResultFields(const std::string& line);

} // namespace Engine::Testing
