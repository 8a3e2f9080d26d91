/*
 * Counts a picture's opaque texels, finds its opaque rectangle and clear margins, and keeps the
 * results in a text table that can be written and read back. Describe and Scan make the facts, Add
 * stores them by name, Text writes the table and Read parses it. Of then finds the entry that
 * matches the file's bytes and the decoded image, and Part takes a part's facts from that entry or
 * scans for them. Stamps tie the table to its text and each entry to its file.
 */
#include "Engine/Render/PictureFacts.h"

#include "Engine/Render/OpaqueInterior.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Engine
{
namespace
{
// The first line of the table: this name, the format's number and the stamp of what follows.
constexpr std::string_view kHeader = "facts";
// Read refuses a table with another number, so a change to the line layout or to what a scan finds
// needs a new one here.
constexpr int kFormat = 1;
// Parts smaller than this are drawn whole; their opaque and clear parts are not looked for.
constexpr int64_t kPartTexels = 4096;
// A part with a smaller share of opaque texels covers too little of what lies under it to be
// worth knowing where.
constexpr float kOpaqueShare = 0.25f;
constexpr size_t kMostMargins = 4;

struct Clamped
{
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int64_t Area() const { return static_cast<int64_t>(x1 - x0) * (y1 - y0); }
};

// Cuts a part the same way as OpaqueTexels and ClearMargins do, so that counts, rectangles and
// margins speak of the same texels. A part outside the picture gets area 0.
Clamped ClampPart(const TextureImage& image, int x, int y, int width, int height)
{
    Clamped part;
    part.x0 = std::clamp(x, 0, image.width);
    part.y0 = std::clamp(y, 0, image.height);
    part.x1 = std::clamp(x + width, part.x0, image.width);
    part.y1 = std::clamp(y + height, part.y0, image.height);
    return part;
}

// Of the part held to the picture; all of an RGB picture's, none where the texels cannot be read
// as 4-byte pixels.
int64_t CountOpaqueTexels(const TextureImage& image, const Clamped& part)
{
    if (image.format == PixelFormat::Rgb)
    {
        return part.Area();
    }
    const size_t stride = static_cast<size_t>(image.RowStride());
    if (image.format != PixelFormat::Rgba || image.bytesPerPixel != 4 || part.Area() == 0 ||
        image.pixels.size() < stride * static_cast<size_t>(image.height))
    {
        return 0;
    }
    int64_t opaque = 0;
    for (int row = part.y0; row < part.y1; ++row)
    {
        const uint8_t* line = image.pixels.data() + stride * static_cast<size_t>(row);
        for (int column = part.x0; column < part.x1; ++column)
        {
            opaque += line[static_cast<size_t>(column) * 4 + 3] == 255 ? 1 : 0;
        }
    }
    return opaque;
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool Whole(float value)
{
    return value == static_cast<float>(static_cast<int>(value));
}

// Within the part, of whole texels and not empty.
bool Inside(const Rect& r, const Clamped& part)
{
    return Whole(r.x0) && Whole(r.y0) && Whole(r.x1) && Whole(r.y1) && r.x0 < r.x1 && r.y0 < r.y1 &&
           r.x0 >= static_cast<float>(part.x0) && r.y0 >= static_cast<float>(part.y0) &&
           r.x1 <= static_cast<float>(part.x1) && r.y1 <= static_cast<float>(part.y1);
}

double AreaOf(const Rect& r)
{
    return static_cast<double>(r.x1 - r.x0) * static_cast<double>(r.y1 - r.y0);
}

// Facts that could be a scan's of the part: counts and rectangles within it.
bool Sound(const PartFacts& facts, const Clamped& part)
{
    const bool noRect = SameRect(facts.opaqueRect, Rect{});
    // An opaque rectangle of 10 by 10 beside a count of 50 opaque texels contradicts itself and is
    // refused.
    return facts.opaqueTexels >= 0 && facts.opaqueTexels <= part.Area() &&
           (noRect || (Inside(facts.opaqueRect, part) &&
                       AreaOf(facts.opaqueRect) <= static_cast<double>(facts.opaqueTexels))) &&
           facts.clearMargins.size() <= kMostMargins &&
           std::all_of(facts.clearMargins.begin(), facts.clearMargins.end(),
                       [&](const Rect& margin) { return Inside(margin, part); });
}

// The image's pixels as the facts count them: every texel of the image in a buffer of its size.
bool KeptAsCounted(const TextureImage& image)
{
    return image.format == PixelFormat::Rgba && image.bytesPerPixel == 4 && image.width > 0 &&
           image.height > 0 && image.allocatedWidth == image.width &&
           image.allocatedHeight == image.height &&
           image.pixels.size() ==
               static_cast<size_t>(image.RowStride()) * static_cast<size_t>(image.height);
}

// The text of a table, token by token.
class Tokens
{
public:
    explicit Tokens(std::string_view line) : rest_(line) {}

    // Takes the next run of characters other than spaces off the front; false at the end of the
    // line. The word is a view into the text, so it lasts only as long as that does.
    bool Word(std::string_view& word)
    {
        Skip();
        const size_t end = rest_.find(' ');
        word = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end);
        return !word.empty();
    }
    template <typename T> bool Number(T& value, int base = 10)
    {
        std::string_view word;
        if (!Word(word))
        {
            return false;
        }
        const auto [end, error] =
            std::from_chars(word.data(), word.data() + word.size(), value, base);
        // The whole word must be the number: 12x stops at the x and is refused, as is a value too
        // large for T.
        return error == std::errc() && end == word.data() + word.size();
    }
    bool Texels(Rect& rect)
    {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        if (!Number(x0) || !Number(y0) || !Number(x1) || !Number(y1))
        {
            return false;
        }
        rect = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                static_cast<float>(y1)};
        return true;
    }
    bool AtEnd()
    {
        Skip();
        return rest_.empty();
    }

private:
    void Skip()
    {
        while (!rest_.empty() && rest_.front() == ' ')
        {
            rest_.remove_prefix(1);
        }
    }
    std::string_view rest_;
};

void AppendTexels(std::string& text, const Rect& r)
{
    for (const float value : {r.x0, r.y0, r.x1, r.y1})
    {
        text += ' ';
        text += std::to_string(static_cast<int>(value));
    }
}

std::string Hex(uint64_t value)
{
    char digits[17] = {};
    const auto [end, error] = std::to_chars(digits, digits + 16, value, 16);
    static_cast<void>(error);
    return std::string(digits, end);
}

bool ReadPart(Tokens& tokens, PartFacts& part)
{
    size_t margins = 0;
    // The number of margins is checked before the resize, so a bad line cannot ask for a huge
    // vector.
    if (!tokens.Number(part.x) || !tokens.Number(part.y) || !tokens.Number(part.width) ||
        !tokens.Number(part.height) || !tokens.Number(part.opaqueTexels) ||
        !tokens.Texels(part.opaqueRect) || !tokens.Number(margins) || margins > kMostMargins)
    {
        return false;
    }
    part.clearMargins.resize(margins);
    for (Rect& margin : part.clearMargins)
    {
        if (!tokens.Texels(margin))
        {
            return false;
        }
    }
    return true;
}

// Takes the fields in the order Text writes them: name, file length, stamp in base 16, image size,
// then a bar before each part. On false, name and entry may be half filled, and Read throws them
// away.
bool ReadEntry(std::string_view line, std::string& name, PictureFacts::Entry& entry)
{
    Tokens tokens(line);
    std::string_view word;
    if (!tokens.Word(word) || !tokens.Number(entry.bytes) || !tokens.Number(entry.stamp, 16) ||
        !tokens.Number(entry.width) || !tokens.Number(entry.height))
    {
        return false;
    }
    name = std::string(word);
    while (!tokens.AtEnd())
    {
        std::string_view bar;
        PartFacts part;
        if (!tokens.Word(bar) || bar != "|" || !ReadPart(tokens, part))
        {
            return false;
        }
        entry.parts.push_back(std::move(part));
    }
    // The whole picture comes first.
    return !entry.parts.empty() && entry.parts[0].x == 0 && entry.parts[0].y == 0 &&
           entry.parts[0].width == entry.width && entry.parts[0].height == entry.height;
}
} // namespace

bool PartFacts::operator==(const PartFacts& other) const
{
    // The margins must also come in the same order, which holds for two scans because ClearMargins
    // adds them left, right, top, bottom.
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           opaqueTexels == other.opaqueTexels && SameRect(opaqueRect, other.opaqueRect) &&
           std::equal(clearMargins.begin(), clearMargins.end(), other.clearMargins.begin(),
                      other.clearMargins.end(), SameRect);
}

uint64_t PictureFacts::Stamp(const uint8_t* bytes, size_t length)
{
    // Eight bytes at a time, each word mixed in by a multiply; the length and a final mix make
    // every byte reach every bit.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    size_t at = 0;
    for (; at + 8 <= length; at += 8)
    {
        uint64_t word = 0;
        // Copied, since the bytes may not be aligned for a 64-bit read. The word takes the
        // machine's byte order, so stamps compare only between machines of the same order.
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    // At most seven bytes are left: of 19, two words take 16 and three come through here.
    for (; at < length; ++at)
    {
        hash = (hash ^ bytes[at]) * 0x100000001B3ull;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
}

PartFacts PictureFacts::Scan(const TextureImage& image, int x, int y, int width, int height)
{
    PartFacts facts;
    facts.x = x;
    facts.y = y;
    facts.width = width;
    facts.height = height;
    // The facts keep the numbers asked for, not the clamped ones, because Part looks a part up by
    // them.
    const Clamped part = ClampPart(image, x, y, width, height);
    facts.opaqueTexels = CountOpaqueTexels(image, part);
    const int64_t texels = static_cast<int64_t>(width) * height;
    // A part of 63 by 64 is 4032 texels and returns with its count alone; 64 by 64 is 4096 and
    // goes on.
    if (texels < kPartTexels)
    {
        return facts;
    }
    // Of 4096 texels, 1024 opaque ones are a quarter and worth the search; 1023 are not. The clear
    // margins are looked for either way.
    if (Share(image, facts) >= kOpaqueShare)
    {
        facts.opaqueRect = OpaqueTexels(image, x, y, width, height);
    }
    facts.clearMargins = ClearMargins(image, x, y, width, height);
    return facts;
}

float PictureFacts::Share(const TextureImage& image, const PartFacts& facts)
{
    if (image.format == PixelFormat::Rgb)
    {
        return 1.0f;
    }
    // Divides by the texels inside the picture, not by the size asked for, so a part reaching out
    // of it can still have a share of 1.
    const Clamped part = ClampPart(image, facts.x, facts.y, facts.width, facts.height);
    const int64_t area = part.Area();
    return area > 0 ? static_cast<float>(static_cast<double>(facts.opaqueTexels) /
                                         static_cast<double>(area))
                    : 0.0f;
}

bool PictureFacts::Describe(const TextureImage& image, const uint8_t* bytes, size_t length,
                            Entry& entry)
{
    if (!KeptAsCounted(image))
    {
        return false;
    }
    entry.bytes = length;
    entry.stamp = Stamp(bytes, length);
    entry.width = image.width;
    entry.height = image.height;
    // The whole picture goes first, as ReadEntry demands. The assign drops parts left from an
    // earlier use of the entry, so further parts must be added after this call.
    entry.parts.assign(1, Scan(image, 0, 0, image.width, image.height));
    return true;
}

void PictureFacts::Add(const std::string& name, Entry entry)
{
    // Replaces an entry of the same name. The name is one word of a line in Text, so it must hold
    // no space or line break to be read back.
    entries_[name] = std::move(entry);
}

std::string PictureFacts::Text() const
{
    // The body is built first because the header line carries its stamp. The map goes through the
    // names in sorted order, so the same entries give the same text whatever the order of adding.
    std::string body;
    for (const auto& [name, entry] : entries_)
    {
        body += name + ' ' + std::to_string(entry.bytes) + ' ' + Hex(entry.stamp) + ' ' +
                std::to_string(entry.width) + ' ' + std::to_string(entry.height);
        for (const PartFacts& part : entry.parts)
        {
            body += " | " + std::to_string(part.x) + ' ' + std::to_string(part.y) + ' ' +
                    std::to_string(part.width) + ' ' + std::to_string(part.height) + ' ' +
                    std::to_string(part.opaqueTexels);
            AppendTexels(body, part.opaqueRect);
            body += ' ' + std::to_string(part.clearMargins.size());
            for (const Rect& margin : part.clearMargins)
            {
                AppendTexels(body, margin);
            }
        }
        body += '\n';
    }
    const auto* data = reinterpret_cast<const uint8_t*>(body.data());
    return std::string(kHeader) + ' ' + std::to_string(kFormat) + ' ' +
           Hex(Stamp(data, body.size())) + '\n' + body;
}

bool PictureFacts::Read(std::string_view text)
{
    // Cleared before anything can fail, so that an early return with false leaves the table empty.
    entries_.clear();
    const size_t firstEnd = text.find('\n');
    if (firstEnd == std::string_view::npos)
    {
        return false;
    }
    Tokens header(text.substr(0, firstEnd));
    std::string_view word;
    int format = 0;
    uint64_t stamp = 0;
    const std::string_view body = text.substr(firstEnd + 1);
    const auto* data = reinterpret_cast<const uint8_t*>(body.data());
    // The stamp is compared last, as it goes over the whole body; the tests before it turn away a
    // text of another kind cheaply.
    if (!header.Word(word) || word != kHeader || !header.Number(format) || format != kFormat ||
        !header.Number(stamp, 16) || !header.AtEnd() || stamp != Stamp(data, body.size()))
    {
        return false;
    }
    std::string_view rest = body;
    while (!rest.empty())
    {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos)
        {
            entries_.clear();
            return false;
        }
        std::string name;
        Entry entry;
        if (!ReadEntry(rest.substr(0, end), name, entry))
        {
            entries_.clear();
            return false;
        }
        // Of two lines with the same name the later one stays.
        entries_[name] = std::move(entry);
        rest.remove_prefix(end + 1);
    }
    return true;
}

const PictureFacts::Entry* PictureFacts::Of(const std::string& name, const uint8_t* bytes,
                                            size_t length, const TextureImage& image) const
{
    const auto found = entries_.find(name);
    if (found == entries_.end() || !KeptAsCounted(image))
    {
        return nullptr;
    }
    const Entry& entry = found->second;
    // The cheap comparisons come first, since the stamp has to read all the file's bytes.
    if (entry.bytes != length || entry.width != image.width || entry.height != image.height ||
        entry.stamp != Stamp(bytes, length))
    {
        return nullptr;
    }
    // Points into the table: a later Read ends its life, and an Add of the same name changes what
    // it shows.
    return &entry;
}

PartFacts PictureFacts::Part(const Entry* entry, const TextureImage& image, int x, int y, int width,
                             int height)
{
    if (entry != nullptr)
    {
        const Clamped part = ClampPart(image, x, y, width, height);
        for (const PartFacts& known : entry->parts)
        {
            // Only the exact position and size asked for match; a larger part around it does not
            // serve. Facts that fail Sound are passed over, and the part is scanned as if unknown.
            if (known.x == x && known.y == y && known.width == width && known.height == height &&
                Sound(known, part))
            {
                return known;
            }
        }
    }
    return Scan(image, x, y, width, height);
}

} // namespace Engine
