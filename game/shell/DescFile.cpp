/*
 * Looks a file up by name and returns its text, empty if not found.
 */
#include "game/shell/DescFile.h"

#include "Engine/Files/FileSystem.h"

std::string ReadScrambledText(const std::string& fileName)
{
    std::string text;
    if (Engine::FileNode* file = Engine::FileSystem::Find(fileName))
    {
        file->ReadText(text, true);
    }
    return text;
}
