/*
 * Converts the source files of a content folder into the form the data folder holds. Build lists
 * the sources in sorted order and hands each to BuildFile, which reads it, runs the source checks,
 * converts it by the kind its name gives, and writes the result under each of its data file names.
 * The first failure ends the run with a message naming the file; outputs written before it stay.
 * The free read and write functions and the scrambling helpers can also be used on their own.
 */
#include "ContentBuilder.h"
#include "ContentRules.h"
#include "LevelCheck.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace Content
{

namespace
{

// Drops the three marker bytes EF BB BF that some editors put first, which would otherwise become
// a character of the text.
std::string StripUtf8ByteOrderMark(const std::string& text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// On an error the list is cut short at that point, so the caller must look at the error before
// using it. Paths are relative to the content folder.
std::vector<std::filesystem::path> ListSources(const std::filesystem::path& contentDir,
                                               std::error_code& error)
{
    std::vector<std::filesystem::path> sources;
    std::filesystem::recursive_directory_iterator it(contentDir, error);
    // The increment that takes an error code is used so that an unreadable folder ends the loop
    // instead of throwing.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // Editor and version-control leftovers stay out of the data folder.
        if (it->path().filename().string().starts_with("."))
        {
            if (it->is_directory())
            {
                // Skipping the entry alone would still descend into a dot folder; this keeps its
                // contents out as well.
                it.disable_recursion_pending();
            }
            continue;
        }
        if (it->is_regular_file())
        {
            sources.push_back(std::filesystem::relative(it->path(), contentDir));
        }
    }
    // Directory iteration has no fixed order; sorting makes the build order, and so the first
    // failure reported, repeatable.
    std::sort(sources.begin(), sources.end());
    return sources;
}

} // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::string existing;
    // A file that is absent or cannot be read counts as different and is written. An equal one
    // keeps its time stamp, so steps that depend on it need not run again.
    if (ReadFileBytes(path, existing) && existing == bytes)
    {
        return true;
    }
    std::error_code error;
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    return !error && Engine::AtomicFileWriter::Write(path.string(),
                                                     reinterpret_cast<const uint8_t*>(bytes.data()),
                                                     bytes.size());
}

std::string ContentBuilder::ScrambleNarrow(std::string bytes)
{
    Engine::ScrambleBytes(bytes);
    return bytes;
}

std::string ContentBuilder::ScrambleWide(const std::string& utf8)
{
    return Engine::EncodeWideText(Engine::Utf8ToWide(StripUtf8ByteOrderMark(utf8)), true);
}

bool ContentBuilder::DescrambleWide(const std::string& bytes, std::string& utf8)
{
    std::u16string text;
    if (!Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text,
                                true))
    {
        return false;
    }
    utf8 = Engine::WideToUtf8(text);
    return true;
}

bool ContentBuilder::Convert(ContentKind kind, const std::string& source, std::string& output,
                             std::string& error)
{
    switch (kind)
    {
    case ContentKind::Scramble:
        output = ScrambleNarrow(source);
        return true;
    case ContentKind::WideText:
    {
        const std::string text = StripUtf8ByteOrderMark(source);
        // Bytes that are not valid UTF-8 do not survive the trip to UTF-16 and back, so a
        // difference means the source is malformed.
        if (Engine::WideToUtf8(Engine::Utf8ToWide(text)) != text)
        {
            error = "not valid UTF-8";
            return false;
        }
        output = Engine::EncodeWideText(Engine::Utf8ToWide(text), false);
        return true;
    }
    case ContentKind::Copy:
        output = source;
        return true;
    }
    return false;
}

bool ContentBuilder::Build(const std::filesystem::path& contentDir,
                           const std::filesystem::path& dataDir, std::string& error)
{
    std::error_code listError;
    const std::vector<std::filesystem::path> sources = ListSources(contentDir, listError);
    if (listError)
    {
        error = contentDir.string() + ": " + listError.message();
        return false;
    }
    for (const std::filesystem::path& relative : sources)
    {
        if (!BuildFile(contentDir, relative, dataDir, error))
        {
            return false;
        }
    }
    return true;
}

bool ContentBuilder::BuildFile(const std::filesystem::path& contentDir,
                               const std::filesystem::path& relative,
                               const std::filesystem::path& dataDir, std::string& error)
{
    std::string source;
    std::string output;
    std::string why;
    if (!ReadFileBytes(contentDir / relative, source))
    {
        error = (contentDir / relative).string() + ": cannot be read";
        return false;
    }
    // The checks run before any output is made, and the || stops at the first that fails, so "why"
    // holds that check's message.
    if (!CheckLevelSource(relative.filename().string(), source, why) ||
        !CheckTextSource(relative.filename().string(), source, why) ||
        !CheckSourceName(relative.filename().string(), why))
    {
        error = (contentDir / relative).string() + ": " + why;
        return false;
    }
    // Only the bare name decides the kind; the folder a file lies in plays no part.
    const ContentKind kind = ClassifyContentFile(relative.filename().string());
    if (!Convert(kind, source, output, why))
    {
        error = (contentDir / relative).string() + ": " + why;
        return false;
    }
    // One converted output goes to each name, so a shared vertex source is converted once and
    // written several times.
    for (const std::string& name : DataFileNames(relative.filename().string()))
    {
        // The subfolder is kept: a/b.desc of the content folder lands in a/b.desc of the data
        // folder.
        const std::filesystem::path written = dataDir / relative.parent_path() / name;
        if (!WriteFileBytes(written, output))
        {
            error = written.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

} // namespace Content
