#include "game/values/DescFile.h"

#include "Engine/Files/FileSystem.h"

namespace
{

std::string ReadDataText(const std::string& fileName, bool descramble)
{
    std::string text;
    // A missing file leaves the text empty, which every reader takes as "no file".
    static_cast<void>(Engine::FileSystem::ReadText(fileName, text, descramble));
    return text;
}

} // namespace

std::string ReadScrambledText(const std::string& fileName)
{
    return ReadDataText(fileName, true);
}

std::string ReadPlainText(const std::string& fileName)
{
    return ReadDataText(fileName, false);
}
