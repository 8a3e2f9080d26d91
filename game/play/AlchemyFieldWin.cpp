// The alchemy field's ends of a task and of the level: the final piece's flight to its goal
// mount, and the win, which brings every task's final piece back to the field's centre.

#include "game/play/AlchemyField.h"

#include "Engine/Render/Graphics.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AutoTest.h"
#include "game/play/GameFX.h"
#include "game/play/GameScene.h"
#include "game/play/RunAutoTestScene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kWinScale = 1.5f;

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

} // namespace

Engine::Rect AlchemyField::GoalMount(int32_t task) const
{
    GameScene& scene = AutoTestsEnabled() ? TheRunAutoTestScene() : TheGameScene();
    return scene.GetGoalMountRect(task);
}

bool AlchemyField::IsPortrait()
{
    return Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
}

void AlchemyField::CompleteTask()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    const Engine::Rect g = GoalMount(CurrentTask);
    const Engine::Rect& r = FieldRect;
    std::vector<Engine::Point> path = {CentreOf(q->GetRect())};
    if (IsPortrait())
    {
        path.push_back({r.x1, (r.y0 + r.y1) * 0.5f});
        path.push_back({r.x1, r.y0});
    }
    else
    {
        path.push_back({(r.x0 + r.x1) * 0.5f, r.y1});
        path.push_back({r.x0, r.y1});
    }
    path.push_back(CentreOf(g));
    q->Flight.SetPoints(path);
    q->Flight.StartTime = 0.0f;
    q->Flight.EndTime = 1.0f;
    q->StartScale = 1.0f;
    q->EndScale = MountScale(*q, g);
}

float AlchemyField::MountScale(const AlchemyElement& piece, const Engine::Rect& mount)
{
    const float w = piece.Rect.x1 - piece.Rect.x0;
    const float h = piece.Rect.y1 - piece.Rect.y0;
    if (w <= 0.0f || h <= 0.0f)
    {
        return 1.0f;
    }
    return std::max((mount.y1 - mount.y0) / h, (mount.x1 - mount.x0) / w);
}

void AlchemyField::WinEndPoints(std::vector<Engine::Point>& out)
{
    const Engine::Point m = FieldCentre();
    const size_t tasks = Tasks.size();
    if (tasks <= 1)
    {
        out = {m};
        return;
    }
    // One width of the first task's final piece apart from the centre.
    const AlchemyElement* q = Tasks[0].Pieces.empty() ? nullptr : Tasks[0].Pieces.back().get();
    const float radius = q != nullptr ? q->Rect.x1 - q->Rect.x0 : 0.0f;
    if (tasks == 2)
    {
        out = {{m.x - radius, m.y}, {m.x + radius, m.y}};
        return;
    }
    // Three or four tasks: spread evenly on the circle of that radius, from the left.
    for (size_t i = 0; i < tasks; ++i)
    {
        const float a =
            3.14159265f * (1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(tasks));
        out.push_back({m.x + radius * std::cos(a), m.y + radius * std::sin(a)});
    }
}

void AlchemyField::PlayWinSequence()
{
    std::vector<Engine::Point> ends;
    WinEndPoints(ends);
    const Engine::Rect& r = FieldRect;
    for (size_t i = 0; i < Tasks.size(); ++i)
    {
        // A task without a done final piece has nothing to bring back.
        if (!Tasks[i].Done || Tasks[i].Pieces.empty())
        {
            continue;
        }
        AlchemyElement& q = *Tasks[i].Pieces.back();
        const Engine::Rect g = GoalMount(static_cast<int32_t>(i));
        const float s = MountScale(q, g);
        // The second task's piece waits on its mount for the first part of the flight.
        std::vector<Engine::Point> path(i == 1 ? 3 : 1, CentreOf(g));
        if (IsPortrait())
        {
            path.push_back({r.x1, r.y0});
            path.push_back({r.x1, (r.y0 + r.y1) * 0.5f});
        }
        else
        {
            path.push_back({r.x0, r.y1});
            path.push_back({(r.x0 + r.x1) * 0.5f, r.y1});
        }
        path.push_back(ends[std::min(i, ends.size() - 1)]);
        if (q.Flies())
        {
            q.EndFlight();
        }
        q.Flight.SetPoints(path);
        q.Flight.StartTime = 0.0f;
        q.Flight.EndTime = 1.0f;
        q.StartScale = s;
        q.EndScale = kWinScale;
    }
}

void AlchemyField::PlayLevelEndEffect()
{
    for (Task& task : Tasks)
    {
        if (task.Done && !task.Pieces.empty())
        {
            task.Pieces.back()->StartInterscene(kWinScale);
        }
    }
    StateTimer = GameFX::StartAlchemyLevelEndEffect(FieldCentre());
}
