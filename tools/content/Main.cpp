// qs_content: builds the data folder from content/ and scrambles or descrambles single files.
//   qs_content build <content folder> <data folder>          everything at once
//   qs_content file <content folder> <relative path> <data folder>
//   qs_content output <name> <content folder> <data folder> [<layout>...]
//                                                            one output of the builder's code,
//                                                            reading exactly the layouts named
//   qs_content check-outputs <name>...                       the build declares every output
//   qs_content facts <data folder>                           the table of the pictures' facts
//   qs_content check-data <data folder>                      the names the game looks up exist
//   qs_content scramble [--wide] <input> [<output>]
//   qs_content descramble [--wide] <input> [<output>]
// Without an output the result goes to standard output. --wide reads and writes UTF-8 on the
// plain side and the game's scrambled UTF-16 file on the other.

#include "ContentBuilder.h"
#include "ContentOutputs.h"
#include "DataCheck.h"
#include "PictureFactsWriter.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace
{

int Usage()
{
    std::cerr << "usage: qs_content build <content folder> <data folder>\n"
                 "       qs_content file <content folder> <relative path> <data folder>\n"
                 "       qs_content output <name> <content folder> <data folder> [<layout>...]\n"
                 "       qs_content check-outputs <name>...\n"
                 "       qs_content facts <data folder>\n"
                 "       qs_content check-data <data folder>\n"
                 "       qs_content scramble [--wide] <input> [<output>]\n"
                 "       qs_content descramble [--wide] <input> [<output>]\n";
    return 2;
}

int Emit(const std::string& bytes, const std::vector<std::string>& files)
{
    if (files.size() == 2)
    {
        if (!Content::WriteFileBytes(files[1], bytes))
        {
            std::cerr << "qs_content: " << files[1] << ": cannot be written\n";
            return 1;
        }
        return 0;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Transform(const std::string& command, std::vector<std::string> args)
{
    bool wide = false;
    if (!args.empty() && args[0] == "--wide")
    {
        wide = true;
        args.erase(args.begin());
    }
    if (args.empty() || args.size() > 2)
    {
        return Usage();
    }
    std::string input;
    if (!Content::ReadFileBytes(args[0], input))
    {
        std::cerr << "qs_content: " << args[0] << ": cannot be read\n";
        return 1;
    }
    if (!wide)
    {
        return Emit(Content::ContentBuilder::ScrambleNarrow(input), args);
    }
    if (command == "scramble")
    {
        return Emit(Content::ContentBuilder::ScrambleWide(input), args);
    }
    std::string text;
    if (!Content::ContentBuilder::DescrambleWide(input, text))
    {
        std::cerr << "qs_content: " << args[0] << ": not a UTF-16 file\n";
        return 1;
    }
    return Emit(text, args);
}

int Failed(const std::string& error)
{
    std::cerr << "qs_content: " << error << "\n";
    return 1;
}

int CheckData(const std::filesystem::path& dataDir)
{
    std::string error;
    return Content::DataCheck::Run(dataDir, error) ? 0 : Failed(error);
}

int WriteFacts(const std::filesystem::path& dataDir)
{
    std::string error;
    return Content::PictureFactsWriter::Write(dataDir, error) ? 0 : Failed(error);
}

int BuildAll(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir)
{
    std::string error;
    if (!Content::ContentBuilder::Build(contentDir, dataDir, error))
    {
        return Failed(error);
    }
    Content::LayoutFiles layouts(contentDir);
    for (const Content::ContentOutput& output : Content::ContentOutputs())
    {
        if (!output.make(layouts, dataDir, error) || !layouts.Found(error))
        {
            return Failed(error);
        }
    }
    const int facts = WriteFacts(dataDir);
    return facts != 0 ? facts : CheckData(dataDir);
}

int BuildOneFile(const std::filesystem::path& contentDir, const std::filesystem::path& relative,
                 const std::filesystem::path& dataDir)
{
    std::string error;
    return Content::ContentBuilder::BuildFile(contentDir, relative, dataDir, error) ? 0
                                                                                    : Failed(error);
}

// The output reads the declared layouts and no other: the build makes it again when one of them
// changes, so one it read undeclared would leave it stale.
int MakeOutput(const std::string& name, const std::filesystem::path& contentDir,
               const std::filesystem::path& dataDir, const std::set<std::string>& layoutNames)
{
    const Content::ContentOutput* output = Content::FindContentOutput(name);
    if (output == nullptr)
    {
        return Failed("no output is named " + name);
    }
    Content::LayoutFiles layouts(contentDir, layoutNames);
    std::string error;
    const bool made = output->make(layouts, dataDir, error) && layouts.Found(error) &&
                      layouts.ReadEveryDeclared(error);
    return made ? 0 : Failed("output " + name + ": " + error);
}

// The names the build declares against those the builder has: an output left out of the build
// would never be made, one the builder lacks would fail on every build.
int CheckOutputs(const std::vector<std::string>& declared)
{
    const std::set<std::string> inBuild(declared.begin(), declared.end());
    std::set<std::string> inBuilder;
    for (const Content::ContentOutput& output : Content::ContentOutputs())
    {
        inBuilder.insert(output.name);
    }
    int status = 0;
    for (const std::string& name : inBuilder)
    {
        if (inBuild.count(name) == 0)
        {
            status = Failed("output " + name +
                            " has no qs_content_output line in tools/content/CMakeLists.txt");
        }
    }
    for (const std::string& name : inBuild)
    {
        if (inBuilder.count(name) == 0)
        {
            status = Failed("tools/content/CMakeLists.txt names an output " + name +
                            " that tools/content/ContentOutputs.cpp does not list");
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
    {
        return Usage();
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "build")
    {
        return rest.size() == 2 ? BuildAll(rest[0], rest[1]) : Usage();
    }
    if (command == "file")
    {
        return rest.size() == 3 ? BuildOneFile(rest[0], rest[1], rest[2]) : Usage();
    }
    if (command == "output")
    {
        return rest.size() >= 3
                   ? MakeOutput(rest[0], rest[1], rest[2], {rest.begin() + 3, rest.end()})
                   : Usage();
    }
    if (command == "check-outputs")
    {
        return CheckOutputs(rest);
    }
    if (command == "facts")
    {
        return rest.size() == 1 ? WriteFacts(rest[0]) : Usage();
    }
    if (command == "check-data")
    {
        return rest.size() == 1 ? CheckData(rest[0]) : Usage();
    }
    if (command == "scramble" || command == "descramble")
    {
        return Transform(command, rest);
    }
    return Usage();
}
