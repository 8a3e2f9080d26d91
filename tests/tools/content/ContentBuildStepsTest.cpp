// The data folder of this build tree as the build makes it: a second build runs no step of the
// builder, each content file is made from itself alone, and an output of the builder's code waits
// on no content file but the layouts it places things by (the step itself refuses to read one
// more or one less than it declares).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The command's exit status and what it printed on both streams.
int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
    {
        return -1;
    }
    char buffer[4096];
    for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    {
        output.append(buffer, n);
    }
    return pclose(pipe);
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

class ContentBuildStepsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string(QS_CMAKE_GENERATOR) != "Ninja")
        {
            GTEST_SKIP() << "the steps are read from Ninja's build graph";
        }
    }

    // Ninja's inputs of the edges that make the paths (relative to the build folder), without
    // the order-only ones, by path: asked in one query.
    static std::map<std::string, std::vector<std::string>>
    Inputs(const std::vector<std::string>& paths)
    {
        std::string command = Quoted(QS_MAKE_PROGRAM) + " -C " + Quoted(QS_BUILD_DIR) + " -t query";
        for (const std::string& path : paths)
        {
            command += " " + Quoted(path);
        }
        std::string text;
        EXPECT_EQ(RunCommand(command, text), 0) << text;
        std::map<std::string, std::vector<std::string>> inputs;
        std::istringstream lines(text);
        std::vector<std::string>* current = nullptr;
        bool inInputs = false;
        for (std::string line; std::getline(lines, line);)
        {
            // Each path's answer starts with the path and a colon, unindented.
            if (!line.empty() && line[0] != ' ' && line.back() == ':')
            {
                current = &inputs[line.substr(0, line.size() - 1)];
                inInputs = false;
                continue;
            }
            if (line.rfind("  input:", 0) == 0)
            {
                inInputs = true;
                continue;
            }
            if (line.rfind("  outputs:", 0) == 0)
            {
                inInputs = false;
                continue;
            }
            if (current != nullptr && inInputs && line.rfind("    ", 0) == 0 &&
                line.rfind("    ||", 0) != 0)
            {
                current->push_back(line.substr(4));
            }
        }
        return inputs;
    }

    static std::vector<std::string> Inputs(const std::string& path)
    {
        return Inputs(std::vector{path})[path];
    }

    static std::string ContentDir() { return std::string(QS_SOURCE_DIR) + "/content/"; }

    // The content files among the inputs.
    static std::vector<std::string> ContentInputs(const std::vector<std::string>& inputs)
    {
        std::vector<std::string> found;
        for (const std::string& input : inputs)
        {
            if (input.rfind(ContentDir(), 0) == 0)
            {
                found.push_back(input.substr(ContentDir().size()));
            }
        }
        return found;
    }
};

TEST_F(ContentBuildStepsTest, ASecondBuildRunsNoStepOfTheBuilder)
{
    const std::string build =
        Quoted(QS_CMAKE_COMMAND) + " --build " + Quoted(QS_BUILD_DIR) + " --target data";
    std::string first;
    ASSERT_EQ(RunCommand(build, first), 0) << first;
    std::string second;
    ASSERT_EQ(RunCommand(build, second), 0) << second;
    // Every step of the data folder is announced as "Content ...".
    EXPECT_EQ(second.find("Content"), std::string::npos) << second;
}

TEST_F(ContentBuildStepsTest, EachDataFileWaitsOnlyOnWhatItIsMadeFrom)
{
    // The data target's own inputs: every data file it makes.
    std::vector<std::string> made;
    for (const auto& [input, files] : Inputs(Inputs("data")))
    {
        for (const std::string& file : files)
        {
            if (file.rfind("data/", 0) == 0)
            {
                made.push_back(file.substr(5));
            }
        }
    }
    std::set<std::string> sources;
    for (auto it = std::filesystem::recursive_directory_iterator(ContentDir());
         it != std::filesystem::recursive_directory_iterator(); ++it)
    {
        if (it->path().filename().string().starts_with("."))
        {
            if (it->is_directory())
            {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (it->is_regular_file())
        {
            sources.insert(std::filesystem::relative(it->path(), ContentDir()).generic_string());
        }
    }
    ASSERT_FALSE(made.empty());
    size_t fromContent = 0;
    // The builder's source files by the outputs they feed.
    std::map<std::string, int> feeds;
    // The layouts the outputs wait on, by output file.
    std::map<std::string, std::set<std::string>> layouts;
    std::vector<std::string> madePaths;
    for (const std::string& file : made)
    {
        madePaths.push_back("data/" + file);
    }
    const std::map<std::string, std::vector<std::string>> madeFrom = Inputs(madePaths);
    for (const std::string& file : made)
    {
        SCOPED_TRACE(file);
        const auto found = madeFrom.find("data/" + file);
        ASSERT_NE(found, madeFrom.end());
        const std::vector<std::string>& allInputs = found->second;
        const std::vector<std::string> inputs = ContentInputs(allInputs);
        if (sources.count(file) != 0)
        {
            // A changed level or layout makes its own data file again and nothing else.
            EXPECT_EQ(inputs, std::vector<std::string>{file});
            ++fromContent;
        }
        else
        {
            // Drawn, synthesised or rendered: made again when its code changes or a layout it
            // places things by, never for another content file.
            for (const std::string& input : inputs)
            {
                EXPECT_TRUE(input.starts_with("layouts/") && input.ends_with(".desc")) << input;
                layouts[file].insert(input);
            }
            const std::string tool = std::string(QS_SOURCE_DIR) + "/tools/content/";
            for (const std::string& input : allInputs)
            {
                if (input.rfind(tool, 0) == 0)
                {
                    ++feeds[input.substr(tool.size())];
                }
            }
        }
    }
    EXPECT_EQ(fromContent, sources.size()) << "every content file has its own step";
    // A moved rect makes the skeletons and the map's pictures again.
    EXPECT_TRUE(layouts["animations/loading.json"].contains("layouts/pause.desc"));
    EXPECT_TRUE(layouts["animations/loading.json"].contains("layouts/common2.desc"));
    EXPECT_TRUE(layouts["textures/textures.atlases"].contains("layouts/map_stage1.desc"));
    // A changed generator makes only its own output again; the writer, the canvas and the
    // encoders serve them all, the layout reader those that read layouts.
    const std::set<std::string> shared = {
        "ContentBuilder.cpp", "ContentBuilder.h", "Canvas.cpp",      "Canvas.h",
        "ImageEncoders.cpp",  "ImageEncoders.h",  "LayoutFiles.cpp", "LayoutFiles.h"};
    for (const auto& [source, outputs] : feeds)
    {
        EXPECT_TRUE(outputs == 1 || shared.count(source) != 0) << source << " feeds " << outputs;
    }
    // Every other source file of the builder is code of some output, named in its FROM list:
    // one left out would not make its output again when it changes.
    const std::set<std::string> notOutputs = {
        "ContentBuilder.cpp", "ContentRules.cpp", "LevelCheck.cpp", "ContentOutputs.cpp",
        "DataCheck.cpp",      "AlchemyCheck.cpp", "Main.cpp",       "PictureFactsWriter.cpp"};
    const std::filesystem::path tool = std::filesystem::path(QS_SOURCE_DIR) / "tools/content";
    for (const auto& entry : std::filesystem::directory_iterator(tool))
    {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".cpp" && notOutputs.count(name) == 0)
        {
            EXPECT_NE(feeds.count(name), 0u) << name << " is in no qs_content_output FROM list";
        }
    }
}

} // namespace
