#pragma once
// The outputs the builder makes from its own code rather than from a content file, by name. The
// build runs each one on its own, only when its code changed: tools/content/CMakeLists.txt names
// the source files of each (qs_content_output), and the build fails when this list and that one
// differ.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

struct ContentOutput
{
    const char* name;
    // Writes into the data folder; unchanged files are left untouched. False with a message.
    bool (*make)(const std::filesystem::path& dataDir, std::string& error);
};

const std::vector<ContentOutput>& ContentOutputs();
// Null for an unknown name.
const ContentOutput* FindContentOutput(const std::string& name);

} // namespace Content
