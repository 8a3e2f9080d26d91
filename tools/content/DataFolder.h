#pragma once
// The built data folder as the game's file index sees it: files by their bare name, in any
// folder, read as the game reads them.

#include "ContentBuilder.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace Content
{

// The data folder as the game's file index sees it: files by their bare name, in any folder.
class DataFolder
{
public:
    explicit DataFolder(const std::filesystem::path& root)
    {
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(root, error), end;
             !error && it != end; it.increment(error))
        {
            if (it->is_regular_file())
            {
                files_.emplace(it->path().filename().string(), it->path());
            }
        }
    }

    bool Has(const std::string& name) const { return files_.count(name) != 0; }

    // The file's text, descrambled for the kinds the game reads descrambled.
    std::string Text(const std::string& name, bool scrambled) const
    {
        const auto found = files_.find(name);
        std::string bytes;
        if (found == files_.end() || !ReadFileBytes(found->second, bytes))
        {
            return {};
        }
        return scrambled ? ContentBuilder::ScrambleNarrow(bytes) : bytes;
    }

    std::vector<std::string> NamesLike(const std::string& prefix, const std::string& suffix) const
    {
        std::vector<std::string> names;
        for (const auto& [name, path] : files_)
        {
            if (name.starts_with(prefix) && name.ends_with(suffix))
            {
                names.push_back(name);
            }
        }
        return names;
    }

private:
    std::map<std::string, std::filesystem::path> files_;
};

} // namespace Content
