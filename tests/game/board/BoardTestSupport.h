#pragma once
// A real chain board on a fixture level, driven frame by frame with a set frame time.

#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/CellVisual.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/GameFXHost.h"
#include "game/play/PlayBoardListener.h"
#include "game/profile/Settings.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BoardTesting
{

class BoardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RecordingSoundImpl::Install(sounds);
        GameSounds::PreviousMatchSound = 0;
        Engine::GameSrand(7);
        GameplaySettings::SetDefaults();
        GameplaySettings::ScorePerTile = {10, 20, 30};
        Settings::LightningBonusPower = 1;
        TheLevelDesc = LevelDesc();
        savedCellSize = CellSize;
        savedFrame = Engine::FrameDeltaMs;
        CellSize = 100.0f;
    }

    void TearDown() override
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        DeleteTheField();
        TheLevelDesc = LevelDesc();
        GameplaySettings::SetDefaults();
        Settings::LightningBonusPower = 1;
        CellSize = savedCellSize;
        Engine::FrameDeltaMs = savedFrame;
        RecordingSoundImpl::Remove();
    }

    // Loads the fixture, lays the board out round (400, 400) and puts it into the input state;
    // the board reports to play, as in the program, or to the listener given.
    template <class Field = QSField>
    Field& Load(const std::string& name, BoardListener& listener = ThePlayBoardListener())
    {
        TheLevelDesc.LoadText(name, Engine::Testing::ReadFixture("board/" + name), false);
        TheLevelDesc.PostLoad();
        auto* board = &ReplaceTheField<Field>(listener);
        board->LoadLevel();
        board->SetCenter(Engine::Point{400.0f, 400.0f});
        TheLevelDesc.StartLevel();
        board->SetState(QSField::Input);
        return *board;
    }

    QSField& Board() { return *static_cast<QSField*>(TheField); }
    BoardCell& Cell(int32_t row, int32_t column) { return Board().Cells[row][column]; }

    // One frame as the main loop runs it: the level with its field, then the effects.
    void Frame(float ms)
    {
        Engine::FrameDeltaMs = ms;
        TheLevelDesc.Update();
        TheFXHost.Update();
        SoundHost::Update(ms);
    }

    void Run(float ms, float step = 20.0f)
    {
        for (float done = 0.0f; done < ms; done += step)
        {
            Frame(step);
        }
    }

    // Presses on the first cell, drags through the others and, when asked, releases.
    void Drag(const std::vector<BoardPoint>& cells, bool release = true)
    {
        QSField& board = Board();
        const Engine::Point first = Cell(cells[0].row, cells[0].column).centre;
        board.OnTouchDown(first.x, first.y);
        for (size_t i = 1; i < cells.size(); ++i)
        {
            const Engine::Point p = Cell(cells[i].row, cells[i].column).centre;
            board.OnTouchMove(p.x, p.y);
        }
        if (release)
        {
            board.OnTouchUp(0.0f, 0.0f);
        }
    }

    // Cells whose chip is not the one the Subset name of their colour gives now, through the
    // level's colour permutation.
    std::vector<BoardPoint> WrongLooks()
    {
        const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
        std::vector<BoardPoint> wrong;
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                const BoardCell& cell = Cell(r, c);
                if (cell.type < 0 || cell.type >= 6 || cell.visual == nullptr)
                {
                    continue;
                }
                const auto colour = static_cast<size_t>(cell.type);
                const size_t slot = colour < permutation.size()
                                        ? static_cast<size_t>(permutation[colour])
                                        : TheLevelDesc.Subset.size();
                const std::string expected =
                    "element" +
                    (slot < TheLevelDesc.Subset.size() ? TheLevelDesc.Subset[slot] : std::string());
                if (cell.visual->chipName != expected)
                {
                    wrong.push_back(BoardPoint{r, c});
                }
            }
        }
        return wrong;
    }

    std::vector<BoardPoint> Marked(int32_t mark)
    {
        std::vector<BoardPoint> out;
        for (int32_t r = 0; r < QSField::kSize; ++r)
        {
            for (int32_t c = 0; c < QSField::kSize; ++c)
            {
                if (Cell(r, c).mark == mark)
                {
                    out.push_back(BoardPoint{r, c});
                }
            }
        }
        return out;
    }

    RecordingSoundImpl::Log sounds;
    float savedCellSize = 0.0f;
    float savedFrame = 0.0f;
};

} // namespace BoardTesting
