/*
 * Makes a uniquely named folder and deletes it with the object.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <system_error>

namespace Engine::Testing
{

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the X's inside pattern itself.
    if (::mkdtemp(pattern.data()) != nullptr)
    {
        path_ = pattern;
    }
}

TempFolder::~TempFolder()
{
    if (!path_.empty())
    {
        // Taking the error code keeps a failed removal from throwing here.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

} // namespace Engine::Testing
