#pragma once

#include "Engine/Core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelDesc;

// The rules of the game scene's HUD that do not depend on drawing: its anchors, the digit slots
// of the score, the time text and the "+" marker; and the points that effects fly to, answered
// from the game scene's current layout.
class GameSceneHud
{
public:
    // Portrait: the top and bottom edges' centres; landscape: the left and right edges' centres.
    static Engine::Point TopAnchor(float width, float height);
    static Engine::Point BottomAnchor(float width, float height);
    // The same on the current screen.
    static Engine::Point TopAnchor();
    static Engine::Point BottomAnchor();
    // The controls of the score's digits, leftmost first; the last one shows the units.
    static void ScoreDigitSlots(int32_t score, std::vector<std::string>& names);
    // Whole seconds left, rounded, never below 0.
    static int32_t SecondsLeft(float fullTime, float elapsed);
    static std::u16string TimeText(float fullTime, float elapsed);
    // The "+" beside the moves or time, once extra moves can be bought and the level runs low.
    static bool ShowsPlusMarker(const LevelDesc& level, int32_t lastPassedAlchemyLevel);
    // The shift of the top mount that hides the goal slots an alchemy level does not use.
    static Engine::Point AlchemyOffset(int32_t tasks, const Engine::Rect& firstMount,
                                       bool portrait);
    // The goal slots the HUD lays out.
    static int32_t GoalSlotCount(const LevelDesc& level);

    // The goal panel's slot of the goal, moved by the panel's origin.
    static Engine::Rect GetGoalSlotRect(int32_t goalIndex);
    // The centre of the goal slot of drops of the kind.
    static Engine::Point GetGoalPoint(int32_t dropKind);
    // The score bar's star 1..3; (0, 0) for any other number.
    static Engine::Point GetStarPoint(int32_t star);
};
