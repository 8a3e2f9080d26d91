/*
 * Reads files whole and in binary mode, so line ends and zero bytes arrive as stored; the fixture
 * and source readers merely put a root folder set by the build in front of the relative path.
 */
#include "support/Fixtures.h"

#include <fstream>
#include <iterator>

namespace Engine::Testing
{

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFixture(const std::string& relative)
{
    return ReadWholeFile(std::filesystem::path(QS_TEST_FIXTURES) / relative);
}

std::vector<uint8_t> ReadFixtureBytes(const std::string& relative)
{
    const std::string bytes = ReadFixture(relative);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string ReadSourceFile(const std::string& relative)
{
    return ReadWholeFile(std::filesystem::path(QS_SOURCE_DIR) / relative);
}

} // namespace Engine::Testing
