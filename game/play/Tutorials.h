#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

class Tutorial;

// The tutorial manager. Declared for the settings file and the level reader; the tutorials
// module fills it in. Until then no tutorial is completed and its block says so.
class Tutorials
{
public:
    // The block under the tag with its "Complete" list.
    static void WriteCompleted(Engine::DescWriter& writer, std::string_view tag);
    static void ReadCompleted(const Engine::DescNode& block);
    // Clears the level's tutorial steps and resets the tutorial state.
    static void Clear();
    // Reads the steps of one "<Tutorial>" block.
    static void Parse(const Engine::DescNode& block);
    // The manager is on and its current step lies within the level's steps.
    static bool IsStepActive();

    // Declared for the board; the tutorials module fills them in. Until then no step is active.
    // The active step, or null.
    static Tutorial* CurrentStep();
    static int32_t CurrentStepIndex();
    static int32_t FirstShownStep();
    // Fade the field during the steps.
    static bool FadeField();
    // Advances to the next step and runs its start hook.
    static void NextStep();
    // Advances only when the current step is a touch-action or apply-action step.
    static void NextStepIfActionStep();
    // Shows the text of the key for the current step, or closes it after the last one.
    static void ShowText(const std::string& key);
    // The overlay's centre: the point moved by the level's centre offset.
    static void SetCenter(Engine::Point point);
};
