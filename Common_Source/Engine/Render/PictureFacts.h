#pragma once
// What is known of a picture's texels without looking at them again: for the whole picture and
// for parts of it (an atlas page's sprites), how many texels are opaque, the largest rectangle of
// opaque texels and the bands of clear texels along the edges. The content builder scans every
// picture it ships once and writes the table (kFileName); the texture manager reads it with the
// file index and takes a picture's facts from it when the picture's file is the one they were
// found in (its length and stamp) and the decoded image is of their size, else scans.

#include "Engine/Core/Geometry.h"
#include "Engine/Image/TextureImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The facts of the part of a picture at (x, y), width by height, in texels; the part is held to
// the picture where it reaches out of it.
struct PartFacts
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Texels of alpha 255 (all of an RGB picture's).
    int64_t opaqueTexels = 0;
    // The largest rectangle of them (OpaqueTexels), empty when none.
    Rect opaqueRect;
    // The clear bands along its edges (ClearMargins), at most four.
    std::vector<Rect> clearMargins;

    bool operator==(const PartFacts& other) const;
};

class PictureFacts
{
public:
    static constexpr const char* kFileName = "pictures.facts";

    struct Entry
    {
        // The picture's file: its length and stamp.
        uint64_t bytes = 0;
        uint64_t stamp = 0;
        // The decoded image's size.
        int width = 0;
        int height = 0;
        // The whole picture first, then the parts asked for.
        std::vector<PartFacts> parts;
    };

    // A number that changes whenever the file's bytes do (not against a forger).
    static uint64_t Stamp(const uint8_t* bytes, size_t length);
    // The facts of a part found by looking at every texel of it.
    static PartFacts Scan(const TextureImage& image, int x, int y, int width, int height);
    // The share of the part's texels that are opaque (0 to 1; 1 for an RGB picture).
    static float Share(const TextureImage& image, const PartFacts& facts);
    // The entry for a picture decoded from the file; false for a picture whose pixels are not
    // kept as the facts count them (only 4-byte RGBA images without padding are).
    static bool Describe(const TextureImage& image, const uint8_t* bytes, size_t length,
                         Entry& entry);

    void Add(const std::string& name, Entry entry);
    bool Empty() const { return entries_.empty(); }
    // The table as its file holds it, and back. A text that is not whole (its stamp, a line
    // that does not read) gives an empty table and false.
    std::string Text() const;
    [[nodiscard]] bool Read(std::string_view text);

    // The entry of the picture when it was found in exactly these bytes and the image decoded
    // from them is of its size, kept as the facts count; else none.
    const Entry* Of(const std::string& name, const uint8_t* bytes, size_t length,
                    const TextureImage& image) const;
    // The facts of the part: the entry's when it has them and they fit the part and the picture,
    // else found by a scan. Without an entry, a scan.
    static PartFacts Part(const Entry* entry, const TextureImage& image, int x, int y, int width,
                          int height);

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace Engine
