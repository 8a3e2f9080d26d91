#pragma once
// Whole files read for tests: the fixtures under tests/fixtures and files of the source tree. A
// missing file reads as empty, which the test's own expectations then catch.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Testing
{

std::string ReadWholeFile(const std::filesystem::path& path);
// A path under tests/fixtures, such as "profile/settings_fresh.txt".
std::string ReadFixture(const std::string& relative);
std::vector<uint8_t> ReadFixtureBytes(const std::string& relative);
// A path under the repository root, such as "content/gameplay.desc".
std::string ReadSourceFile(const std::string& relative);

} // namespace Engine::Testing
