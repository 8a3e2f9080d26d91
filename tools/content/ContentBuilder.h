#pragma once
// Turns the plain sources of content/ into the data folder, and scrambles or descrambles single
// files for tests and for anyone inspecting a save.

#include "ContentRules.h"

#include <filesystem>
#include <string>

namespace Content
{

class ContentBuilder
{
public:
    // Every file under the content folder, converted by its kind, at the same relative path.
    // Unchanged outputs are left untouched. False with a message on the first failure.
    static bool Build(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                      std::string& error);
    // One file of the content folder, by its relative path: checked, converted and written to
    // the same path under the data folder (and under the other names DataFileNames gives it).
    static bool BuildFile(const std::filesystem::path& contentDir,
                          const std::filesystem::path& relative,
                          const std::filesystem::path& dataDir, std::string& error);

    // The file's bytes as the data folder holds them.
    static bool Convert(ContentKind kind, const std::string& source, std::string& output,
                        std::string& error);

    // Narrow: XOR with the key (its own inverse). Wide: UTF-8 in, the game's scrambled UTF-16
    // file out, and back.
    static std::string ScrambleNarrow(std::string bytes);
    static std::string ScrambleWide(const std::string& utf8);
    static bool DescrambleWide(const std::string& bytes, std::string& utf8);
};

[[nodiscard]] bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes);
// Writes only when the content differs, whole or not at all.
[[nodiscard]] bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace Content
