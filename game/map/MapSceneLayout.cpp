// The map's stages and their chaining, the map scale that fits stage 0 to the screen, and the
// scroll with its bounds.
#include "game/map/MapScene.h"

#include "Engine/Platform/Log.h"
#include "Engine/Render/Graphics.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapNames.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{

// In portrait the map is a quarter wider than the unscaled layout, and the offset takes half of
// that excess off the left: on a screen 400 wide, a control from 0 to 400 becomes -50 to 450.
constexpr float kPortraitMapScale = 1.25f;
constexpr float kPortraitOffset = -0.125f;
constexpr float kLandscapeWidthShare = 0.85f;
// The share of the last stage's height that enters the upper scroll bound.
constexpr float kLastStageShare = 0.4f;
constexpr size_t kAlchemyBackground = 2;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// A missing control gives a default point, so LayoutStages can chain the stages without null
// checks.
Engine::Point Centre(const GUIControl* control)
{
    if (control == nullptr)
    {
        return {};
    }
    return {(control->Rect.x0 + control->Rect.x1) * 0.5f,
            (control->Rect.y0 + control->Rect.y1) * 0.5f};
}

// Signed: a rectangle whose y1 is smaller than its y0 gives a negative height, which is why some
// callers take the absolute value.
float Height(const GUIControl& control)
{
    return control.Rect.y1 - control.Rect.y0;
}

} // namespace

// Logs a missing name once per run, as the set is shared by all calls. The result can still be
// null, so callers have to check it.
const GUIControl* MapScene::RequiredControl(const std::string& name) const
{
    const GUIControl* control = FindControl(name);
    static std::set<std::string> reported;
    if (control == nullptr && reported.insert(name).second)
    {
        Engine::Log("Map: layout control %s is missing\n", name.c_str());
    }
    return control;
}

// Stages follow the order of the packs and borrow their pointers, so they have to be rebuilt when
// the packs are replaced. Positions stay at 0 until LayoutStages runs.
void MapScene::BuildStages()
{
    Stages.clear();
    for (const auto& pack : LevelPacks::Packs)
    {
        MapStage stage;
        stage.Pack = pack.get();
        Stages.push_back(stage);
    }
    Stages.push_back(MapStage{});
}

// Puts each stage where the centre of its bottom marker meets the centre of the top marker of the
// stage before. With stage 0 at y 500, its top marker at 100 and the next bottom marker at 900,
// stage 1 gets 500 + 100 - 900 = -300. The rectangles are read as they stand, with whatever scale
// they carry.
void MapScene::LayoutStages()
{
    if (Stages.empty())
    {
        return;
    }
    const Engine::Point first = Centre(FindControl(GetStageBackControl(0)));
    Stages[0].X = first.x;
    Stages[0].Y = first.y;
    for (size_t i = 0; i + 1 < Stages.size(); ++i)
    {
        const Engine::Point top = Centre(FindControl("rect_" + GetStageName(i) + "_top"));
        const Engine::Point bottom = Centre(FindControl("rect_" + GetStageName(i + 1) + "_bottom"));
        Stages[i + 1].X = Stages[i].X + top.x - bottom.x;
        Stages[i + 1].Y = Stages[i].Y + top.y - bottom.y;
    }
}

void MapScene::Layout(bool)
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // The same test the base uses to reload the controls.
    const bool reloads = width != LastScreenWidth || height != LastScreenHeight || Controls.empty();
    // Runs after the reload test, because a reload fills Controls and would change the answer.
    BaseScene::Layout(true);
    if (Stages.empty())
    {
        return;
    }
    // Freshly loaded controls are unscaled, also after a change of the height alone.
    ReloadPending = reloads || width != LastRescaleWidth || height != LastRescaleHeight;
    // RescaleControls multiplies the rectangles in place, so a second pass over the same controls
    // would compound the scale: 1.25 twice makes 1.5625.
    if (!ReloadPending)
    {
        return;
    }
    RescaleControls();
    LastRescaleWidth = width;
    LastRescaleHeight = height;
    ReloadPending = false;
    AvatarScale = 1.0f;
    Engine::Graphics::BindTexture(GameTextures::GetBackground(kAlchemyBackground));
    if (const GUIControl* circle =
            SceneManager::Scene(SceneId::Game)->FindControl("alchemy_circle"))
    {
        Engine::Graphics::BindTexture(circle->Texture);
    }
}

void MapScene::RescaleControls()
{
    const GUIControl* back = RequiredControl(GetStageBackControl(0));
    const float stageWidth = back != nullptr ? std::fabs(back->Rect.x1 - back->Rect.x0) : 0.0f;
    // Without a usable width the landscape scale would divide by zero, so the controls and
    // MapScale stay as they are.
    if (stageWidth <= 0.0f)
    {
        return;
    }
    const float width = Engine::Graphics::ScreenWidth;
    float offset = 0.0f;
    if (Engine::Graphics::ScreenHeight > width)
    {
        MapScale = kPortraitMapScale;
        offset = kPortraitOffset * width;
    }
    else
    {
        // Stage 0 takes 85% of the width and is centred: with a screen 1000 wide and a stage 500
        // wide, the scale is 1.7 and the offset (1000 - 850) / 2 = 75.
        MapScale = kLandscapeWidthShare * width / stageWidth;
        offset = (width - MapScale * stageWidth) / 2.0f;
    }
    for (GUIControl& control : Controls)
    {
        // These controls keep their loaded rectangles, so they do not grow or shift with the map.
        if (Contains(control.Name, "res_") || Contains(control.Name, "gradient"))
        {
            continue;
        }
        Engine::Rect& r = control.Rect;
        r = {r.x0 * MapScale + offset, r.y0 * MapScale, r.x1 * MapScale + offset, r.y1 * MapScale};
    }
}

// Gives 1 in portrait, or when the gradient band is missing or has no width. Otherwise a 1000 by
// 600 screen with a band 500 wide gives 600 / 500 * 1.25 = 1.5.
float MapScene::GetLayoutScale()
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    if (height > width)
    {
        return 1.0f;
    }
    if (LayoutAnimation == nullptr && RequiredControl(MapNames::GradientRect) == nullptr)
    {
        return 1.0f;
    }
    const Engine::Rect band = GetControlRect(MapNames::GradientRect);
    const float bandWidth = std::fabs(band.x1 - band.x0);
    if (bandWidth <= 0.0f)
    {
        return 1.0f;
    }
    return std::min(width, height) / bandWidth * kPortraitMapScale;
}

// Stores the bounded scroll and returns whether it changed. A missing control only drops the bound
// that needs it.
bool MapScene::ClampScroll(float value)
{
    const float before = Scroll;
    float scroll = value;
    if (const GUIControl* back = RequiredControl(GetStageBackControl(0)))
    {
        // The lower bound: a screen 800 high and a back picture 1200 high give -400.
        scroll = std::max(scroll, Engine::Graphics::ScreenHeight - Height(*back));
    }
    const GUIControl* last = RequiredControl(MapNames::LastStageRect);
    const GUIControl* bounds = RequiredControl(MapNames::ResourceBounds);
    if (last != nullptr && bounds != nullptr && !Stages.empty())
    {
        // Applied last, so it wins when the bounds cross.
        const float upper = kLastStageShare * std::fabs(Height(*last)) - Stages.back().Y +
                            std::fabs(Height(*bounds));
        scroll = std::min(scroll, upper);
    }
    Scroll = scroll;
    return Scroll != before;
}

void MapScene::ScrollToLevel(const LevelId& level)
{
    if (level.number == -1 || FindControl("rect_" + LevelId::ToName(level)) == nullptr)
    {
        return;
    }
    const Engine::Point icon = GetLevelPosition(level);
    // Taking Scroll off the icon's position gives its place without scroll. With a screen 800
    // high, the icon at 150 and Scroll at 50, the new scroll is 400 - 100 = 300, which puts the
    // icon at 400, the middle, unless a bound stops it.
    ClampScroll(Engine::Graphics::ScreenHeight / 2.0f - (icon.y - Scroll));
}

void MapScene::ScrollToStage(size_t index)
{
    if (index >= Stages.size())
    {
        return;
    }
    const GUIControl* back = FindControl(GetStageBackControl(index));
    // A stage without a back control counts as having no height.
    const float half = back != nullptr ? Height(*back) / 2.0f : 0.0f;
    const float y = Stages[index].Y;
    ClampScroll(std::fabs(2.0f * half) * 0.25f - (y - half + Scroll));
}
