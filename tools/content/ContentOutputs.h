#pragma once
// The outputs the builder makes from its own code rather than from a content file, by name. The
// build runs each one on its own, only when its code or a layout it places things by changed:
// tools/content/CMakeLists.txt names the source files and the layouts of each
// (qs_content_output), and the build fails when this list and that one differ.

#include "LayoutFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

struct ContentOutput
{
    const char* name;
    // Writes into the data folder, reading the controls it places things by through the
    // layouts; unchanged files are left untouched. False with a message.
    bool (*make)(LayoutFiles& layouts, const std::filesystem::path& dataDir, std::string& error);
};

const std::vector<ContentOutput>& ContentOutputs();
// Null for an unknown name.
const ContentOutput* FindContentOutput(const std::string& name);

} // namespace Content
