/*
 * Turns atlas text into pages and regions in two steps. AtlasReader walks the lines once,
 * appending pages and regions and noting each region's page number in a parallel vector.
 * Atlas::Parse then resolves those numbers to page pointers, computes the UVs and hands each page
 * to the create hook. Blank lines separate pages, and the first error ends the read with a message
 * that carries the line number.
 */
#include "Engine/Platform/Skeletal/Atlas.h"

#include <array>
#include <charconv>
#include <optional>

namespace Skeletal
{
namespace
{

// Returns a view into the caller's text, so it lives only as long as that text; blanks alone give
// an empty view. Carriage returns count as blanks, so files with CRLF line ends read like those
// with LF.
std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Comma separated integers; nothing when a field is not a number or the count is off.
std::optional<std::vector<int>> ParseInts(std::string_view value, size_t minCount, size_t maxCount)
{
    std::vector<int> numbers;
    while (true)
    {
        const size_t comma = value.find(',');
        // Without a comma the count is npos and substr takes all that is left, so the last field
        // needs no path of its own.
        const std::string_view field = Trim(value.substr(0, comma));
        int number = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), number);
        // from_chars stops at the first character it cannot use, so the end check is what rejects
        // "12px". Overflow shows up in ec, and a trailing comma as in "1,2," fails through the
        // empty field.
        if (field.empty() || ec != std::errc() || end != field.data() + field.size())
        {
            return std::nullopt;
        }
        numbers.push_back(number);
        if (comma == std::string_view::npos)
        {
            break;
        }
        value.remove_prefix(comma + 1);
    }
    if (numbers.size() < minCount || numbers.size() > maxCount)
    {
        return std::nullopt;
    }
    return numbers;
}

// The match is exact and case-sensitive, so "linear" does not find "Linear".
template <typename Enum, size_t N>
std::optional<Enum> ParseName(std::string_view value,
                              const std::array<std::pair<std::string_view, Enum>, N>& names)
{
    for (const auto& [name, item] : names)
    {
        if (name == value)
        {
            return item;
        }
    }
    return std::nullopt;
}

constexpr std::array<std::pair<std::string_view, AtlasFormat>, 7> kFormats{{
    {"Alpha", AtlasFormat::Alpha},
    {"Intensity", AtlasFormat::Intensity},
    {"LuminanceAlpha", AtlasFormat::LuminanceAlpha},
    {"RGB565", AtlasFormat::RGB565},
    {"RGBA4444", AtlasFormat::RGBA4444},
    {"RGB888", AtlasFormat::RGB888},
    {"RGBA8888", AtlasFormat::RGBA8888},
}};

constexpr std::array<std::pair<std::string_view, AtlasFilter>, 7> kFilters{{
    {"Nearest", AtlasFilter::Nearest},
    {"Linear", AtlasFilter::Linear},
    {"MipMap", AtlasFilter::MipMap},
    {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
    {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
    {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
    {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
}};

// "size" is a region key as well, so the answer only counts while the page has no region yet; Read
// checks that first.
bool IsPageKey(std::string_view key)
{
    return key == "size" || key == "format" || key == "filter" || key == "repeat";
}

// Fills the caller's vectors in place, with the last page and the last region being the ones under
// construction. While one is open, its finished count is one behind the vector's size; the Finish
// methods check it and catch the count up.
class AtlasReader
{
public:
    AtlasReader(std::vector<std::unique_ptr<AtlasPage>>& pages, std::vector<AtlasRegion>& regions,
                std::vector<int>& regionPages)
        : pages_(pages), regions_(regions), regionPages_(regionPages)
    {
    }

    bool Read(std::string_view text, std::string& error)
    {
        // A UTF-8 byte order mark would otherwise become part of the first page's name.
        if (text.starts_with("\xEF\xBB\xBF"))
        {
            text.remove_prefix(3);
        }
        bool expectPage = true;
        bool inRegion = false;
        int lineNumber = 0;
        while (!text.empty())
        {
            const size_t lineEnd = text.find('\n');
            const std::string_view raw = text.substr(0, lineEnd);
            // The last line may lack a newline; the rest is then consumed whole, which ends the
            // loop.
            text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
            ++lineNumber;
            const std::string_view line = Trim(raw);
            if (line.empty())
            {
                // Runs of blank lines and blanks at the top do no harm, since both methods return
                // true when nothing is open.
                if (!FinishRegion() || !FinishPage())
                {
                    return Fail(error, lineNumber);
                }
                expectPage = true;
                inRegion = false;
                continue;
            }
            // Indentation has to be read from the raw line, because the trimmed one has lost it.
            // The raw line has at least one character here, as empty ones were handled above.
            const bool indented = raw.front() == ' ' || raw.front() == '\t';
            const size_t colon = line.find(':');
            bool ok = true;
            // The first line after a blank one is taken as a page name whatever it contains, even
            // a colon.
            if (expectPage)
            {
                pages_.push_back(std::make_unique<AtlasPage>());
                pages_.back()->name = std::string(line);
                expectPage = false;
            }
            else if (!inRegion && colon != std::string_view::npos &&
                     IsPageKey(Trim(line.substr(0, colon))))
            {
                ok = ReadPageKey(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            }
            else if (!indented)
            {
                // Must run before the new region is appended, since it checks regions_.back(). A
                // region that lacks a key is therefore reported at the line of the next region's
                // name.
                ok = FinishRegion();
                regions_.emplace_back();
                regions_.back().name = std::string(line);
                // Keeps regionPages_ parallel to regions_. A page exists by now, because the first
                // non-blank line creates one, so the number is never -1.
                regionPages_.push_back(static_cast<int>(pages_.size()) - 1);
                inRegion = true;
            }
            else if (inRegion && colon != std::string_view::npos)
            {
                ok = ReadRegionKey(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            }
            else
            {
                message_ = "unexpected line";
                ok = false;
            }
            if (!ok)
            {
                return Fail(error, lineNumber);
            }
        }
        // The text need not end in a blank line, so the last region and page are closed here.
        if (!FinishRegion() || !FinishPage())
        {
            return Fail(error, lineNumber);
        }
        return true;
    }

private:
    bool Fail(std::string& error, int lineNumber)
    {
        error = "Invalid atlas at line " + std::to_string(lineNumber) + ": " + message_;
        return false;
    }

    // Stores the message and returns false, so a caller can fail in one statement; Fail adds the
    // line number later.
    bool Bad(std::string message)
    {
        message_ = std::move(message);
        return false;
    }

    bool ReadPageKey(std::string_view key, std::string_view value)
    {
        AtlasPage& page = *pages_.back();
        if (key == "size")
        {
            // Both sizes must be positive because ComputeUVs divides by them.
            const auto size = ParseInts(value, 2, 2);
            if (!size || (*size)[0] <= 0 || (*size)[1] <= 0)
            {
                return Bad("bad page size");
            }
            page.width = (*size)[0];
            page.height = (*size)[1];
            return true;
        }
        if (key == "format")
        {
            const auto format = ParseName(value, kFormats);
            if (!format)
            {
                return Bad("unknown format " + std::string(value));
            }
            page.format = *format;
            return true;
        }
        if (key == "filter")
        {
            const size_t comma = value.find(',');
            const auto minFilter = ParseName(Trim(value.substr(0, comma)), kFilters);
            // One name serves both filters: "Linear" sets both to Linear, while "Linear,Nearest"
            // minifies with Linear and magnifies with Nearest.
            const auto magFilter = comma == std::string_view::npos
                                       ? minFilter
                                       : ParseName(Trim(value.substr(comma + 1)), kFilters);
            if (!minFilter || !magFilter)
            {
                return Bad("unknown filter " + std::string(value));
            }
            page.minFilter = *minFilter;
            page.magFilter = *magFilter;
            return true;
        }
        // repeat
        if (value != "none" && value != "x" && value != "y" && value != "xy")
        {
            return Bad("unknown repeat " + std::string(value));
        }
        // Looking for single letters covers all four values: "xy" contains both and repeats on
        // both axes, "none" contains neither and clamps both.
        page.uWrap =
            value.find('x') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
        page.vWrap =
            value.find('y') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
        return true;
    }

    bool ReadRegionKey(std::string_view key, std::string_view value)
    {
        AtlasRegion& region = regions_.back();
        if (key == "rotate")
        {
            if (value != "true" && value != "false")
            {
                return Bad("bad rotate value");
            }
            region.rotate = value == "true";
            return true;
        }
        if (key == "index")
        {
            const auto index = ParseInts(value, 1, 1);
            if (!index)
            {
                return Bad("bad index");
            }
            region.index = (*index)[0];
            return true;
        }
        if (key == "split" || key == "pad")
        {
            const auto numbers = ParseInts(value, 4, 4);
            if (!numbers)
            {
                return Bad("bad " + std::string(key));
            }
            (key == "split" ? region.splits : region.pads) = *numbers;
            return true;
        }
        const auto pair = ParseInts(value, 2, 2);
        if (!pair)
        {
            return Bad("bad " + std::string(key));
        }
        const int first = (*pair)[0];
        const int second = (*pair)[1];
        if (key == "xy")
        {
            region.x = first;
            region.y = second;
            seen_ |= kSeenXy;
        }
        else if (key == "size")
        {
            // Zero passes, only negative sizes are refused.
            if (first < 0 || second < 0)
            {
                return Bad("negative region size");
            }
            region.width = first;
            region.height = second;
            seen_ |= kSeenSize;
        }
        else if (key == "orig")
        {
            region.originalWidth = first;
            region.originalHeight = second;
            seen_ |= kSeenOrig;
        }
        else if (key == "offset")
        {
            region.offsetX = first;
            region.offsetY = second;
        }
        // Other keys of later formats are ignored.
        return true;
    }

    // Completes the region read last: UVs from the page size, defaults for orig.
    bool FinishRegion()
    {
        if (regions_.size() == finishedRegions_)
        {
            return true;
        }
        // The count and the flags are reset before the checks, so the next region starts with no
        // keys seen.
        finishedRegions_ = regions_.size();
        const int seen = seen_;
        seen_ = 0;
        AtlasRegion& region = regions_.back();
        if ((seen & kSeenXy) == 0 || (seen & kSeenSize) == 0)
        {
            return Bad("region " + region.name + " lacks xy or size");
        }
        // Without orig the region counts as unstripped: one of 64 by 32 gets an original size of
        // 64 by 32.
        if ((seen & kSeenOrig) == 0)
        {
            region.originalWidth = region.width;
            region.originalHeight = region.height;
        }
        return true;
    }

    // Catches a page whose size line never came, as its width and height are still 0.
    bool FinishPage()
    {
        if (pages_.empty() || pages_.size() == finishedPages_)
        {
            return true;
        }
        finishedPages_ = pages_.size();
        const AtlasPage& page = *pages_.back();
        if (page.width <= 0 || page.height <= 0)
        {
            return Bad("page " + page.name + " has no size");
        }
        return true;
    }

    // Bits in seen_ for the keys met in the open region. The values can't tell, since "xy: 0, 0"
    // is valid and equals the defaults.
    static constexpr int kSeenXy = 1;
    static constexpr int kSeenSize = 2;
    static constexpr int kSeenOrig = 4;

    std::vector<std::unique_ptr<AtlasPage>>& pages_;
    std::vector<AtlasRegion>& regions_;
    std::vector<int>& regionPages_;
    size_t finishedRegions_ = 0;
    size_t finishedPages_ = 0;
    int seen_ = 0;
    std::string message_;
};

// Needs region.page set and its size non-zero. Width and height are unrotated, so a rotated region
// swaps them to get its span in the page. On a 256 by 256 page, a rotated region of 64 by 32 at
// 128, 0 spans 32 by 64, giving u 0.5, u2 0.625, v 0 and v2 0.25.
void ComputeUVs(AtlasRegion& region)
{
    const float pageWidth = static_cast<float>(region.page->width);
    const float pageHeight = static_cast<float>(region.page->height);
    const int spanX = region.rotate ? region.height : region.width;
    const int spanY = region.rotate ? region.width : region.height;
    region.u = static_cast<float>(region.x) / pageWidth;
    region.v = static_cast<float>(region.y) / pageHeight;
    region.u2 = (static_cast<float>(region.x) + static_cast<float>(spanX)) / pageWidth;
    region.v2 = (static_cast<float>(region.y) + static_cast<float>(spanY)) / pageHeight;
}

// An empty directory adds no slash, which would turn a relative name into an absolute path.
std::string JoinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty() || directory.back() == '/')
    {
        return directory + name;
    }
    return directory + "/" + name;
}

} // namespace

std::unique_ptr<Atlas> Atlas::Parse(std::string_view text, const std::string& directory,
                                    std::string& error, const TextureHooks& hooks)
{
    // The constructor is private, so make_unique can't reach it.
    std::unique_ptr<Atlas> atlas(new Atlas());
    std::vector<int> regionPages;
    AtlasReader reader(atlas->pages_, atlas->regions_, regionPages);
    if (!reader.Read(text, error))
    {
        return nullptr;
    }
    for (size_t i = 0; i < atlas->regions_.size(); ++i)
    {
        AtlasRegion& region = atlas->regions_[i];
        // The pages are held by unique_ptr, so this address stays valid for as long as the atlas
        // lives.
        region.page = atlas->pages_[static_cast<size_t>(regionPages[i])].get();
        ComputeUVs(region);
    }
    // Set only after a full read, so an atlas dropped on an error has no release hook to call for
    // textures that were never created.
    atlas->hooks_ = hooks;
    if (atlas->hooks_.createPageTexture)
    {
        for (const auto& page : atlas->pages_)
        {
            atlas->hooks_.createPageTexture(*page, JoinPath(directory, page->name));
        }
    }
    // Clears any message left in the caller's string from an earlier call.
    error.clear();
    return atlas;
}

// The pages are still alive here, as members are destroyed after the destructor's body.
Atlas::~Atlas()
{
    if (hooks_.releasePageTexture)
    {
        for (const auto& page : pages_)
        {
            hooks_.releasePageTexture(*page);
        }
    }
}

// A linear search, so callers that need a region often should keep the pointer, which is valid
// while the atlas lives.
const AtlasRegion* Atlas::FindRegion(std::string_view name) const
{
    for (const AtlasRegion& region : regions_)
    {
        if (region.name == name)
        {
            return &region;
        }
    }
    return nullptr;
}

} // namespace Skeletal
