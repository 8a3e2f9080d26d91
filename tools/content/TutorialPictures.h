#pragma once
// The pictures the game scene lays over the field while a tutorial step points at cells: the
// field dimmed like the rest of the screen, with the step's cells cut out and ringed in gold.
// One picture per such step of the shipped levels, named after the step's text key.

#include "Engine/Core/Geometry.h"
#include "ImageEncoders.h"
#include "game/board/CellList.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

struct TutorialFieldPicture
{
    // The step's text key + "_field.png".
    std::string file;
    std::vector<BoardPoint> cells;
};

class TutorialPictures
{
public:
    // The dimming round what a step shows: "tilelocked.png" at the overlay's full alpha. The
    // pictures drawn over the overlay's clear places carry it outside their shapes.
    static constexpr unsigned kDimColour = 0x1A1C3A;
    static constexpr float kDimAlpha = 0.4f;
    // Kept equal to the cell steps of content/levels; the content tests compare them.
    static const std::vector<TutorialFieldPicture>& FieldPictures();
    // The picture covers the field grown by 0.15 cells on every side, as the game scene draws
    // it: 7.3 cells across, `size` pixels square.
    static Picture DrawField(const std::vector<BoardPoint>& cells, int size);
    // The centre of the cell in the picture, in pixels.
    static Engine::Point CellCentre(BoardPoint cell, int size);
    static bool Generate(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
