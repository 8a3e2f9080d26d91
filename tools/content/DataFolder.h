#pragma once
// The built data folder as the game's file index sees it: files by their bare name, in any
// folder, read as the game reads them.

#include "ContentBuilder.h"

#include <json/json.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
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

    // The file read as JSON, parsed once however often it is asked for; null when it is missing
    // or not JSON. The folder is not changed while it is looked at.
    const Json::Value& JsonOf(const std::string& name) const
    {
        const auto known = parsed_.find(name);
        if (known != parsed_.end())
        {
            return known->second;
        }
        Json::Value json;
        std::istringstream in(Text(name, false));
        Json::CharReaderBuilder reader;
        std::string ignored;
        if (!Json::parseFromStream(reader, in, &json, &ignored))
        {
            json = Json::Value();
        }
        return parsed_.emplace(name, std::move(json)).first->second;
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
    mutable std::map<std::string, Json::Value> parsed_;
};

} // namespace Content
