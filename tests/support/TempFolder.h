#pragma once
// A fresh, uniquely named folder under the system's temporary folder, removed with everything in
// it when the helper goes.

#include <filesystem>
#include <string>

namespace Engine::Testing
{

class TempFolder
{
public:
    // The name starts with the prefix; Path() is empty when the folder could not be made.
    explicit TempFolder(const std::string& prefix = "qs-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Made() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

} // namespace Engine::Testing
