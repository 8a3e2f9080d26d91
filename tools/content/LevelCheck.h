#pragma once
// Checks each level source with the game's own level reader before it goes into the data folder.

#include <set>
#include <string>
#include <string_view>

namespace Content
{

// The keys of a string table's source (UTF-8) whose text is not empty.
std::set<std::string> TextKeys(const std::string& source);

// True for files that are not levels. A level must name 4 to 6 chip kinds "1" to "6" in Subset,
// give a Field of at most 7 rows of at most 7 known cell tokens, a goal mode from 0 to 5, colour
// weights that add up to 100 (or none) with no colour above 35 %, and show at least one task at a
// time in modes 2 and 4. Its expert block, when there is one, is checked over it the same way.
// Its tutorial steps must be of known kinds, name cells on the board, have a fixed chip of one
// colour on every cell of a chain step, and, given the tutorial texts, a text for every step that
// shows one; steps of the alchemy field do not belong there. An alchemy level ("alchemy" +
// number) holds only "Background" and "<Tutorial>", whose steps must be of the kinds the alchemy
// field can move on from, an "alchemy" step naming its spot, each with a text keyed by the step
// and one of the tasks. The level-fail tutorial's file holds a tutorial only and is checked as one.
bool CheckLevelSource(std::string_view fileName, const std::string& source, std::string& error,
                      const std::set<std::string>* tutorialTexts = nullptr);

} // namespace Content
