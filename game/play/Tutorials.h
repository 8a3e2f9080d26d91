#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/board/CellList.h"
#include "game/values/LevelId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Tutorial;

// The tutorial manager, one file-level state: it reads a tutorial definition into its steps,
// decides where a run begins, keeps and advances the current step, shows the tutorial character
// with the step's text and keeps the list of completed tutorials that "settings.txt" carries.
// Besides the level tutorials it runs the level-fail tutorial of the continue dialog.
class Tutorials
{
public:
    // The level-fail tutorial's definition, loaded by the continue dialog.
    static constexpr const char* LevelFailTutorialSuffix = "_levelfail.lvl";
    // Loaded by no operation.
    static constexpr const char* StartBoosterTutorialSuffix = "_startbooster.lvl";
    // Pseudo levels of the completed list: the level-fail and the start-booster tutorial shown.
    static constexpr LevelId LevelFailTutorialId{1, 101};
    static constexpr LevelId StartBoosterTutorialId{1, 102};

    // Every member at its start value, the completed list emptied.
    static void InitStatics();
    // Steps, offsets, indices, flags and the running level back to their start; the completed
    // list is kept.
    static void Reset();
    // Deletes every step.
    static void Clear();
    // Reset, then the "Tutorial" + n steps, "CenterOffset" and "FadeField" of the definition.
    static void Parse(const Engine::DescNode& definition);
    // Appends the step the words describe; an unknown type word appends nothing.
    static void CreateStep(std::vector<std::string> words);
    // The step of the words with its trailing flags stripped and set; none for an unknown
    // (case-sensitive) type word.
    static std::unique_ptr<Tutorial> MakeStep(std::vector<std::string> words);
    // From the second word on, (row, column) pairs up to the word "bonuscells", the rest to the
    // bonus list; a last word without a partner is ignored.
    static void ParseCells(const std::vector<std::string>& words, std::vector<BoardPoint>& cells,
                           std::vector<BoardPoint>& bonusCells);
    // The word as a decimal number; 0 when it is missing or not a number.
    static int32_t WordAsInt(const std::vector<std::string>& words, size_t index);
    static bool IsListed(const std::vector<BoardPoint>& cells, BoardPoint cell);
    // A data file holding a definition at its top level; a missing file leaves no steps.
    static void LoadFromFile(const std::string& fileName);

    // Begins the level's tutorial: a completed one skips its leading first-launch steps.
    static void Start(const LevelId& level);
    static bool HasCurrentStep();
    // The next step becomes current and starts; past the last one the running level is
    // recorded as completed, once.
    static void NextStep();
    // NextStep only on a touch-action or apply-action step.
    static void NextStepIfActionStep();
    // True without a current step.
    static bool CurrentLocksAlchemyLog();
    static bool CurrentLocksApply();
    // The field spot of the first step asking for the element; -1 without a current step.
    static int32_t FindAlchemyStepIndex(int32_t element);
    // Plays the tutorial character for the current step (or its leaving after the last one)
    // with the animation named by the key when the character has it.
    static void ShowText(const std::string& key);
    // The text's centre: the point moved by the definition's offset for this screen, in cells.
    static void SetCenter(Engine::Point point);
    static bool IsCompleted(const LevelId& level);
    // The block under the tag with its "Complete" list: number, kind of each entry.
    static void WriteCompleted(Engine::DescWriter& writer, std::string_view tag);
    static void ReadCompleted(const Engine::DescNode& block);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
    static std::string LevelFailTextKey();
    // Shows the step's text and records the level-fail tutorial as shown.
    static void ShowLevelFailTutorial();
    static std::string StartBoosterTextKey();
    static void ShowStartBoosterTutorial();
    // Reset, then the lists' storage freed.
    static void Shutdown();

    // The current step, or none.
    static Tutorial* CurrentStep();
    static int32_t CurrentStepIndex();
    static int32_t FirstShownStep();
    // Whether the field is dimmed under the text of every step.
    static bool FadeField();
    // Where the game scene draws the tutorial text.
    static Engine::Point GetCenter();
    static const std::vector<std::unique_ptr<Tutorial>>& Steps();
    static const std::vector<Engine::Point>& CenterOffsets();
    static const LevelId& RunningLevel();
    static const std::vector<LevelId>& Completed();

    // Plays the tutorial character (GameAnimations::PlayTutorialCharacter); tests replace it.
    using CharacterPlayer = std::function<void(bool activate, bool deactivate, bool withText,
                                               const std::string& animation)>;
    static CharacterPlayer PlayCharacter;

    // Set and cleared by the continue dialog; the game scene then draws no field text.
    static bool LevelFailTutorialRunning;
    // Read by the level loader and the booster selection; nothing sets it.
    static bool StartBoosterTutorialPending;
};
