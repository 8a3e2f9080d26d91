/*
 * Renders one square RGBA picture for each listed tutorial step and writes it as a PNG. Every
 * pixel is reduced to one signed distance, to the nearest open cell, and that distance gives both
 * the clear opening and the gold ring. The two are then blended with the dimming into a
 * straight-alpha pixel. Generate walks the fixed list and stops at the first picture that fails.
 */
#include "TutorialPictures.h"

#include "ContentBuilder.h"

#include <algorithm>
#include <cmath>

namespace Content
{

namespace
{

constexpr int kSize = 512;
// The field region: 7 cells and half a chip scale (0.3 cells) on every side.
constexpr float kCellsAcross = 7.3f;
// Counted on both sides in kCellsAcross (7 + 2 * 0.15 = 7.3), so the two constants have to change
// together.
constexpr float kMargin = 0.15f;
constexpr float kDimAlpha = TutorialPictures::kDimAlpha;
constexpr uint8_t kDim[3] = {(TutorialPictures::kDimColour >> 16) & 0xFF,
                             (TutorialPictures::kDimColour >> 8) & 0xFF,
                             TutorialPictures::kDimColour & 0xFF};
constexpr uint8_t kGold[3] = {0xFF, 0xD7, 0x5E};
// In picture pixels, so the ring does not scale with the size passed to DrawField.
constexpr float kRingWidth = 5.0f;

// Signed distance to the edge of a rounded square: negative inside, positive outside. The rounding
// lies within `half`. With half 10 and round 3, the offset (12, 0) gives qx 5 and qy -7, so 5 + 0
// - 3 = 2 pixels outside.
float RoundedBoxDistance(float dx, float dy, float half, float round)
{
    const float qx = std::fabs(dx) - half + round;
    const float qy = std::fabs(dy) - half + round;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           round;
}

} // namespace

const std::vector<TutorialFieldPicture>& TutorialPictures::FieldPictures()
{
    static const std::vector<TutorialFieldPicture> pictures = {
        {"level001_tutorial2_field.png", {{5, 2}, {5, 3}, {5, 4}}},
        {"level004_tutorial3_field.png", {{3, 3}}},
        {"level004_tutorial4_field.png", {{3, 3}}},
    };
    return pictures;
}

Engine::Point TutorialPictures::CellCentre(BoardPoint cell, int size)
{
    const float cellPixels = static_cast<float>(size) / kCellsAcross;
    // At size 512, column 3 gives (0.15 + 3.5) * 512 / 7.3 = 256, the middle of the picture.
    return {(kMargin + static_cast<float>(cell.column) + 0.5f) * cellPixels,
            (kMargin + static_cast<float>(cell.row) + 0.5f) * cellPixels};
}

Picture TutorialPictures::DrawField(const std::vector<BoardPoint>& cells, int size)
{
    Picture picture;
    picture.width = size;
    picture.height = size;
    picture.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const float cellPixels = static_cast<float>(size) / kCellsAcross;
    // An opening spans 94% of its cell. The gap left between neighbouring cells is about 4 pixels
    // at size 512, narrower than the ring, so it fills with gold.
    const float half = cellPixels * 0.47f;
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Distance to the nearest open cell: negative inside it.
            float distance = 1e30f;
            // With no cells the distance stays huge, and the whole picture comes out plainly
            // dimmed.
            for (const BoardPoint cell : cells)
            {
                const Engine::Point c = CellCentre(cell, size);
                distance = std::min(distance, RoundedBoxDistance(static_cast<float>(x) + 0.5f - c.x,
                                                                 static_cast<float>(y) + 0.5f - c.y,
                                                                 half, half * 0.3f));
            }
            // A one-pixel soft edge: distance -0.5 is fully open, 0 is half open and 0.5 is
            // closed.
            const float open = std::clamp(0.5f - distance, 0.0f, 1.0f);
            // The ring lies just outside the opening, from distance 0 to kRingWidth. It is full at
            // 2.5 and falls to half at 0 and 5.
            const float ring = std::clamp(
                0.5f - std::fabs(distance - kRingWidth * 0.5f) + kRingWidth * 0.5f, 0.0f, 1.0f);
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * size + x) * 4];
            const float dimAlpha = kDimAlpha * (1.0f - open);
            // Gold over the dimming, straight alpha.
            const float alpha = ring + dimAlpha * (1.0f - ring);
            for (int k = 0; k < 3; ++k)
            {
                // Dividing by alpha undoes the weighting, as the picture keeps straight alpha.
                // Inside an opening alpha is 0, and the test avoids dividing by it.
                const float colour =
                    alpha > 0.0f ? (kGold[k] * ring + kDim[k] * dimAlpha * (1.0f - ring)) / alpha
                                 : 0.0f;
                pixel[k] = static_cast<uint8_t>(std::lround(std::clamp(colour, 0.0f, 255.0f)));
            }
            pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    }
    return picture;
}

bool TutorialPictures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const TutorialFieldPicture& picture : FieldPictures())
    {
        std::string bytes;
        // Encoding and writing failures give the same message. Pictures written before the failure
        // stay on disk.
        if (!EncodePng(DrawField(picture.cells, kSize), true, bytes) ||
            !WriteFileBytes(folder / picture.file, bytes))
        {
            error = (folder / picture.file).string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

} // namespace Content
