// qs_content: builds the data folder from content/ and scrambles or descrambles single files.
//   qs_content build <content folder> <data folder>
//   qs_content scramble [--wide] <input> [<output>]
//   qs_content descramble [--wide] <input> [<output>]
// Without an output the result goes to standard output. --wide reads and writes UTF-8 on the
// plain side and the game's scrambled UTF-16 file on the other.

#include "BoardTextureGenerator.h"
#include "ContentBuilder.h"
#include "DataCheck.h"
#include "FontGenerator.h"
#include "SkeletonGenerator.h"
#include "SoundGenerator.h"
#include "TextureGenerator.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace
{

int Usage()
{
    std::cerr << "usage: qs_content build <content folder> <data folder>\n"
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
        if (rest.size() != 2)
        {
            return Usage();
        }
        std::string error;
        if (!Content::ContentBuilder::Build(rest[0], rest[1], error) ||
            !Content::SoundGenerator::Build(std::filesystem::path(rest[1]) / "sounds", error) ||
            !Content::TextureGenerator::Generate(rest[1], error) ||
            !Content::BoardTextureGenerator::Generate(rest[1], error) ||
            !Content::SkeletonGenerator::Generate(rest[1], error) ||
            !Content::FontGenerator::Generate(rest[1], error) ||
            !Content::DataCheck::Run(rest[1], error))
        {
            std::cerr << "qs_content: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "scramble" || command == "descramble")
    {
        return Transform(command, rest);
    }
    return Usage();
}
