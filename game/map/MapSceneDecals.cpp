// The map's decorations: the stage background pictures, drawn under the level icons, and the
// declared places of the decorations tied to levels, the effects carried over from a level and
// the camera zoom, which the map's post-level sequence fills.
#include "game/map/MapScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/map/LevelPack.h"

#include <algorithm>

namespace
{

constexpr float kMinimumDecorationWaitMs = 100.0f;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void MapScene::CollectDecals(size_t stage, const LevelId& level, std::vector<MapDecal>& list)
{
    if (stage >= Stages.size())
    {
        return;
    }
    const LevelPack* pack = Stages[stage].Pack;
    if (pack == nullptr || pack->Type != 0)
    {
        return;
    }
    const std::string picture = GetStageName(stage) + "back";
    for (auto control = Controls.rbegin(); control != Controls.rend(); ++control)
    {
        if (Contains(control->Name, "_decal") || Contains(control->Name, "_icon"))
        {
            CollectNamedDecal(stage, *control, level, list);
            continue;
        }
        if (!Contains(control->Name, picture))
        {
            continue;
        }
        MapDecal decal;
        decal.Stage = static_cast<int>(stage);
        decal.Rect = control->Rect;
        decal.Texture = control->Texture;
        decal.Over = Contains(control->Name, "_over");
        list.push_back(decal);
    }
}

void MapScene::PrepareDecals(const LevelId& level)
{
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        CollectDecals(i, level, Decals);
    }
    DecorationWait = std::max(DecorationWait, kMinimumDecorationWaitMs);
    PrepareNamedDecals(level);
}

void MapScene::DrawStageDecals(size_t stage, bool over, const float* tint)
{
    const Engine::Point offset = StageOffset(stage);
    for (const MapDecal& decal : Decals)
    {
        // A named decoration without a description stays inert.
        const bool inert = !decal.Name.empty() && decal.Description == nullptr;
        if (decal.Stage == static_cast<int>(stage) && decal.Over == over && !inert)
        {
            decal.Draw(offset, tint);
        }
    }
}

void MapScene::ClearDecals()
{
    for (MapDecal& decal : Decals)
    {
        if (decal.Animation != nullptr)
        {
            decal.Animation->Stop();
        }
    }
    Decals.clear();
}

void MapScene::CollectNamedDecal(size_t, const GUIControl&, const LevelId&, std::vector<MapDecal>&)
{
    // Filled by the map's post-level sequence; until then decorations tied to levels are skipped.
}

void MapScene::PrepareNamedDecals(const LevelId&)
{
    // Filled by the map's post-level sequence.
}

void MapScene::UpdateDecals()
{
    // Filled by the map's post-level sequence.
}

void MapScene::FadeInterSceneFX()
{
    // Filled by the map's post-level sequence.
}

void MapScene::UpdateZoom()
{
    // Filled by the map's post-level sequence, with the camera zoom path.
}

bool MapScene::IsZooming() const
{
    return ZoomTime > 0.0f || ZoomStayTimer > 0.0f;
}

bool MapScene::ApplyZoomMatrix()
{
    // Filled by the map's post-level sequence, with the camera zoom path; nothing is pushed.
    return false;
}
