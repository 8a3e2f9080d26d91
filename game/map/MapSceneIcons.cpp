// Where the stages and level icons lie on screen, which stages are in view, which icon lies under
// a press, how each icon is drawn in its state, the clouds over stages not yet reached and the
// marker at the last open level.
#include "game/map/MapScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapLevelIcons.h"
#include "game/map/MapNames.h"
#include "game/profile/Players.h"

#include <cmath>
#include <functional>

namespace
{

constexpr float kLandscapeCloudsShare = 0.85f;

Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Point Plus(const Engine::Point& a, const Engine::Point& b)
{
    return {a.x + b.x, a.y + b.y};
}

Engine::Point Minus(const Engine::Point& a, const Engine::Point& b)
{
    return {a.x - b.x, a.y - b.y};
}

// One icon of a pack: the entry of (index, kind) and its level name.
struct Icon
{
    int Index;
    int Kind;
    // Refers to the entry instead of copying it, so an Icon is meant for the length of one visit.
    const LevelProgressEntry& Entry;
    std::string Name;
};

// Every icon of the pack, index by index and kind 0 to 3, for the entries that exist.
void ForEachIcon(const LevelPack& pack, const std::function<bool(const Icon&)>& visit)
{
    for (size_t i = 0; i < pack.Levels.size(); ++i)
    {
        const int index = static_cast<int>(i);
        for (int kind = 0; kind < LevelKind::kCount; ++kind)
        {
            // A level need not have an entry for each kind; the missing ones are passed over.
            const LevelProgressEntry* entry = pack.GetEntry(index, kind);
            if (entry == nullptr)
            {
                continue;
            }
            const Icon icon{index, kind, *entry,
                            pack.GetLevelName(LevelId{pack.Levels[i].Id, kind})};
            // A visitor that returns false ends the whole walk, not just the current level. To
            // skip one icon it must return true.
            if (!visit(icon))
            {
                return;
            }
        }
    }
}

// The progress that decides an icon's look: comics entries take their main level's.
int32_t ShownProgress(const LevelPack& pack, const Icon& icon)
{
    return icon.Kind == LevelKind::Comics ? pack.Levels[static_cast<size_t>(icon.Index)].Progress
                                          : icon.Entry.Progress;
}

// Alchemy is decided before progress, so even a closed alchemy icon keeps its own mount; LookOf
// shows the state with an overlay. For the other kinds progress 0 gives the closed mount.
std::string BaseMount(int kind, int32_t progress)
{
    if (kind == LevelKind::Alchemy)
    {
        return MapNames::MountAlchemy;
    }
    if (progress <= 0)
    {
        return MapNames::MountClosed;
    }
    return kind == LevelKind::Comics ? MapNames::MountComics : MapNames::MountOpened;
}

} // namespace

std::string MapScene::GetStageName(size_t index) const
{
    // The last stage takes the common name even if it has a pack: with five stages, index 4 fails
    // 5 < 5. Adding to the index instead of subtracting from the size keeps this right for an
    // empty list, where the unsigned size would wrap.
    if (index + 1 < Stages.size() && Stages[index].Pack != nullptr)
    {
        return Stages[index].Pack->Name;
    }
    return MapNames::LastStage;
}

std::string MapScene::GetStageBackControl(size_t index) const
{
    return "rect_" + GetStageName(index) + "_back";
}

// Turns layout coordinates into screen coordinates. With the stage at y 300, scroll 50 and the
// back control's centre at y 1000, the offset is -650, and a control centred at y 900 appears at
// 250.
Engine::Point MapScene::StageOffset(size_t index) const
{
    if (index >= Stages.size())
    {
        return {};
    }
    // Stays (0, 0) when the layout has no back control, and the offset is then the scrolled stage
    // position itself.
    Engine::Point back;
    if (const GUIControl* control = FindControl(GetStageBackControl(index)))
    {
        back = Centre(control->Rect);
    }
    return {Stages[index].X - back.x, Stages[index].Y + Scroll - back.y};
}

// A missing control yields the bare stage offset, not an error value. Callers that must know the
// difference look the control up first, as GetLevelPosition does.
Engine::Point MapScene::GetControlPosition(size_t stage, const std::string& control) const
{
    Engine::Point centre;
    if (const GUIControl* found = FindControl(control))
    {
        centre = Centre(found->Rect);
    }
    return Plus(StageOffset(stage), centre);
}

size_t MapScene::FindStageOfLevel(int32_t number) const
{
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        // The first stage whose pack holds the number wins.
        if (Stages[i].Pack != nullptr && Stages[i].Pack->FindIndex(number) >= 0)
        {
            return i;
        }
    }
    // An empty list gives 0, which is no valid index, so callers still compare the result with the
    // size.
    return Stages.empty() ? 0 : Stages.size() - 1;
}

// The result includes the current scroll, so it holds only until the map is scrolled again.
// Callers take (0, 0) to mean that there is nothing to place.
Engine::Point MapScene::GetLevelPosition(const LevelId& level) const
{
    size_t stage = 0;
    std::string name;
    // The end marker is not looked up by number. It stands at an icon of the stage just before the
    // last one.
    if (level == LevelPacks::EndMarker)
    {
        if (Stages.size() < 2 || Stages[Stages.size() - 2].Pack == nullptr)
        {
            return {};
        }
        stage = Stages.size() - 2;
        const LevelPack& pack = *Stages[stage].Pack;
        const LevelId passed = pack.LastPassedLevel();
        // The last passed level is preferred; when the pack has none passed, its last level is
        // used.
        name = passed.number != -1 ? pack.GetLevelName(passed) : pack.GetLastLevelName();
    }
    else
    {
        stage = FindStageOfLevel(level.number);
        // A number that no stage holds leads to the last stage, and without a pack there the
        // answer is (0, 0).
        if (stage >= Stages.size() || Stages[stage].Pack == nullptr)
        {
            return {};
        }
        name = Stages[stage].Pack->GetLevelName(level);
    }
    const std::string control = "rect_" + name;
    // Checked here because GetControlPosition would turn a missing icon into the stage's offset,
    // which looks like a real position.
    if (name.empty() || FindControl(control) == nullptr)
    {
        return {};
    }
    return GetControlPosition(stage, control);
}

// Starts from the stage's back area, widens it by the icons and decorations that reach beyond it,
// and then tests the result against the view.
bool MapScene::IsStageVisible(size_t index) const
{
    if (index >= Stages.size())
    {
        return false;
    }
    Engine::Rect area;
    const Engine::Point centre{Stages[index].X, Stages[index].Y + Scroll};
    // Without a back control the area starts as a single point, which the icons and decorations
    // can still widen.
    area = {centre.x, centre.y, centre.x, centre.y};
    if (const GUIControl* back = FindControl(GetStageBackControl(index)))
    {
        const float halfWidth = (back->Rect.x1 - back->Rect.x0) * 0.5f;
        const float halfHeight = (back->Rect.y1 - back->Rect.y0) * 0.5f;
        area = {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
                centre.y + halfHeight};
    }
    if (const LevelPack* pack = Stages[index].Pack)
    {
        const GUIControl* opened = FindControl(MapNames::MountOpened);
        const GUIControl* closed = FindControl(MapNames::MountClosed);
        const Engine::Point offset = StageOffset(index);
        ForEachIcon(*pack,
                    [&](const Icon& icon)
                    {
                        const GUIControl* control = FindControl("rect_" + icon.Name);
                        // The extent of an icon comes from the mount for its state, since the
                        // opened and closed mounts may differ in size.
                        const GUIControl* mount = ShownProgress(*pack, icon) > 0 ? opened : closed;
                        if (control == nullptr || mount == nullptr)
                        {
                            // Returning true skips only this icon; false would leave the remaining
                            // ones out of the area.
                            return true;
                        }
                        const Engine::Point at = Plus(offset, Centre(control->Rect));
                        const float w = std::fabs(mount->Rect.x1 - mount->Rect.x0) * 0.5f;
                        const float h = std::fabs(mount->Rect.y1 - mount->Rect.y0) * 0.5f;
                        // The area only grows, so the order in which icons and decorations are
                        // added does not matter.
                        area.x0 = std::min(area.x0, at.x - w);
                        area.y0 = std::min(area.y0, at.y - h);
                        area.x1 = std::max(area.x1, at.x + w);
                        area.y1 = std::max(area.y1, at.y + h);
                        return true;
                    });
    }
    // A decoration tied to a level may stand outside its stage's rect (one moved into this
    // stage's frame stands by its level in the stage below): the stage is drawn while it shows.
    const Engine::Point offset = StageOffset(index);
    for (const MapDecal& decal : Decals)
    {
        // Background pictures have no description and do not widen the area. A decoration counts
        // for the stage it was moved to, which is also the stage that draws it.
        if (decal.Stage != static_cast<int>(index) || decal.Description == nullptr)
        {
            continue;
        }
        area.x0 = std::min(area.x0, decal.Rect.x0 + offset.x);
        area.y0 = std::min(area.y0, decal.Rect.y0 + offset.y);
        area.x1 = std::max(area.x1, decal.Rect.x1 + offset.x);
        area.y1 = std::max(area.y1, decal.Rect.y1 + offset.y);
    }
    // The comparisons include equality, so a stage that merely touches the edge counts as visible:
    // with a view down to y 800, an area starting at 800 is still drawn.
    return area.x0 <= View.x1 && area.x1 >= View.x0 && area.y0 <= View.y1 && area.y1 >= View.y0;
}

// Progress plays no part here, so the icon of a closed level is hit as well. The level argument is
// left untouched when nothing is hit.
bool MapScene::HitTestLevel(size_t index, const Engine::Point& point, LevelId& level) const
{
    if (index >= Stages.size() || Stages[index].Pack == nullptr)
    {
        return false;
    }
    const LevelPack& pack = *Stages[index].Pack;
    const GUIControl* mount = FindControl(MapNames::MountOpened);
    // Every icon is tested with the size of the opened mount, whatever its state. Without that
    // control both halves are 0 and only the exact centre would hit.
    const float w = mount != nullptr ? std::fabs(mount->Rect.x1 - mount->Rect.x0) * 0.5f : 0.0f;
    const float h = mount != nullptr ? std::fabs(mount->Rect.y1 - mount->Rect.y0) * 0.5f : 0.0f;
    const Engine::Point offset = StageOffset(index);
    int hitIndex = -1;
    ForEachIcon(pack,
                [&](const Icon& icon)
                {
                    // The search ends after the first index with a hit.
                    if (hitIndex != -1 && icon.Index != hitIndex)
                    {
                        return false;
                    }
                    const GUIControl* control = FindControl("rect_" + icon.Name);
                    if (control == nullptr)
                    {
                        return true;
                    }
                    const Engine::Point at = Plus(offset, Centre(control->Rect));
                    // With an 80 by 60 mount and an icon centred at (200, 300), a press at (235,
                    // 320) hits and one at (245, 300) misses. Since the centre includes the
                    // scroll, the point must be in screen coordinates.
                    if (std::fabs(point.x - at.x) <= w && std::fabs(point.y - at.y) <= h)
                    {
                        // A later kind at the same index wins.
                        level = LevelId{pack.GetFirstLevelId() + icon.Index, icon.Kind};
                        hitIndex = icon.Index;
                    }
                    return true;
                });
    return hitIndex != -1;
}

void MapScene::FindPressedLevel(const Engine::Point& point)
{
    // Cleared first, so a press that hits nothing leaves stage -1 and no level from an earlier
    // press.
    PressedStage = -1;
    PressedLevel = LevelId{};
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        LevelId level;
        // Only stages in view are tested, and the lowest index wins when icons of two stages
        // overlap.
        if (IsStageVisible(i) && HitTestLevel(i, point, level))
        {
            PressedStage = static_cast<int>(i);
            PressedLevel = level;
            return;
        }
    }
}

void MapScene::DrawStageLevels(size_t index, const float* tint)
{
    if (index >= Stages.size() || Stages[index].Pack == nullptr)
    {
        return;
    }
    const LevelPack& pack = *Stages[index].Pack;
    const float alpha = TintColor(tint).a;
    const Engine::Point offset = StageOffset(index);
    // Read once, so all icons of the stage are drawn under the same rule in this frame.
    const bool hiding = MapLevelIcons::HidesIcons();
    ForEachIcon(pack,
                [&](const Icon& icon)
                {
                    const int32_t number = pack.Levels[static_cast<size_t>(icon.Index)].Id;
                    // A comics icon is compared as the main level of the same number, so both
                    // appear together. With the main level 12 revealed, the comics icon of 12 is
                    // drawn while the icons of 13 stay hidden.
                    const LevelId shown{number, icon.Kind == LevelKind::Comics
                                                    ? int32_t{LevelKind::Match3}
                                                    : icon.Kind};
                    const GUIControl* control = FindControl("rect_" + icon.Name);
                    if ((hiding && MapLevelIcons::RevealedLevel < shown) || control == nullptr)
                    {
                        return true;
                    }
                    const Engine::Point centre = Plus(offset, Centre(control->Rect));
                    const IconLook look = LookOf(pack, icon.Index, icon.Kind);
                    // Mount, overlay and number are drawn in this order because each lies on the
                    // one before.
                    DrawIconControl(look.Mount, centre, alpha);
                    // A missing optional overlay (an open alchemy entry's) leaves the base alone.
                    DrawIconControl(look.Overlay, centre, alpha);
                    if (!look.Number.empty())
                    {
                        DrawLevelNumber(look.Number, centre, alpha);
                    }
                    return true;
                });
    // Drawn after all icons so that the "_over" decorations cover them.
    DrawStageDecals(index, true, tint);
}

// Progress 0 is closed, 1 is open, and from 2 on the level is passed with progress - 1 as its star
// number.
MapScene::IconLook MapScene::LookOf(const LevelPack& pack, int index, int kind)
{
    IconLook look;
    const LevelProgressEntry* entry = pack.GetEntry(index, kind);
    const LevelProgressEntry* main = pack.GetEntry(index, LevelKind::Match3);
    // The main entry is needed for each kind, because it supplies the printed number and the
    // progress of a comics icon. Without it the look stays empty.
    if (entry == nullptr || main == nullptr)
    {
        return look;
    }
    const int32_t progress = entry->Progress;
    look.Mount = BaseMount(kind, kind == LevelKind::Comics ? main->Progress : progress);
    const bool numbered = kind == LevelKind::Match3 || kind == LevelKind::Branch;
    if (numbered && progress >= 2)
    {
        // Progress 4 selects the control that ends in "3".
        look.Overlay = MapNames::StarPrefix + std::to_string(progress - 1);
    }
    else if (kind == LevelKind::Alchemy && progress == 1)
    {
        // Alchemy has an overlay only for progress 0 and 1; once passed, it shows the bare mount.
        look.Overlay = MapNames::MountAlchemyOpen;
    }
    else if (kind == LevelKind::Alchemy && progress == 0)
    {
        look.Overlay = MapNames::MountAlchemyClosed;
    }
    if (numbered)
    {
        // A branch shows the number of its main level with a plus, such as "12+". The text is
        // plain ASCII, so it can be widened character by character.
        const std::string text = std::to_string(main->Id) + (kind == LevelKind::Branch ? "+" : "");
        look.Number.assign(text.begin(), text.end());
    }
    return look;
}

// The parts of an icon are laid out around the LevelCenter control, and each keeps its distance
// from it. With that centre at (50, 50) and a star at (50, 80), an icon at (300, 400) gets its
// star at (300, 430).
void MapScene::DrawIconControl(const std::string& name, const Engine::Point& centre,
                               float alpha) const
{
    const GUIControl* control = FindControl(name);
    // A name without a control draws nothing, so callers need not check for optional parts.
    if (control == nullptr)
    {
        return;
    }
    Engine::Point reference;
    if (const GUIControl* centreControl = FindControl(MapNames::LevelCenter))
    {
        reference = Centre(centreControl->Rect);
    }
    control->Draw(alpha, Plus(Minus(Centre(control->Rect), reference), centre));
}

void MapScene::DrawLevelNumber(const std::u16string& text, const Engine::Point& centre, float alpha)
{
    const GUIControl* style = FindControl(MapNames::LevelNumber);
    if (style == nullptr)
    {
        return;
    }
    Engine::Font* font = ApplyControlTextStyle(alpha, MapNames::LevelNumber, false);
    if (font == nullptr)
    {
        return;
    }
    // Every number gets the size that "000" would fill the rect with.
    const float widest = font->MeasureText(u"000", 1.0f).width;
    // For a rect 60 wide and "000" measuring 120, the scale is 0.5, and "7" is drawn at 0.5 too.
    // The test for 0 avoids a division by zero; the resulting scale of 0 then ends the drawing.
    const float scale = widest > 0.0f ? std::fabs(style->Rect.x1 - style->Rect.x0) / widest : 0.0f;
    if (scale <= 0.0f)
    {
        return;
    }
    Engine::Point reference;
    if (const GUIControl* centreControl = FindControl(MapNames::LevelCenter))
    {
        reference = Centre(centreControl->Rect);
    }
    // The number is placed like the other parts of the icon, by its distance from the LevelCenter
    // control.
    font->DrawText(text, Plus(Minus(Centre(style->Rect), reference), centre), scale, scale, true,
                   true, false);
}

// ---- Clouds and the last-level marker ----

void MapScene::LoadStageClouds()
{
    LevelId next;
    // PassedLevel must be set before this point, as the level after it decides which stage keeps
    // its clouds. A number of -1 means there is no next level.
    LevelPacks::NextLevel(PassedLevel, next);
    const bool landscape = Engine::Graphics::ScreenHeight <= Engine::Graphics::ScreenWidth;
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        const LevelPack* pack = Stages[i].Pack;
        const bool hasLevels = pack != nullptr && !pack->Levels.empty();
        const bool firstOpen = hasLevels && pack->Levels[0].Progress >= 1;
        // True for a stage that the passed level has just led to. Its clouds are loaded although
        // its first level may already be open, so that OpenStageClouds has something to part.
        const bool nextIsFirst = hasLevels && next.number != -1 &&
                                 pack->FindIndex(next.number) == 0 &&
                                 next.kind == LevelKind::Match3;
        const bool placeholder = i + 1 == Stages.size();
        // Clouds are left out only where the first level is open and is not the next one. The last
        // stage has them in every case.
        if (!placeholder && !nextIsFirst && firstOpen)
        {
            continue;
        }
        Engine::SpineAnimation* clouds = PlaySkeleton(
            0.0f, GetStageName(i) + MapNames::CloudsSuffix, MapNames::CloudsActive, true);
        if (clouds != nullptr && landscape)
        {
            // Applies when the screen is at least as wide as it is high, a square one included: a
            // map scale of 2 gives clouds a scale of 1.7.
            clouds->SetScale(kLandscapeCloudsShare * MapScale, kLandscapeCloudsShare * MapScale);
        }
        // May be null when no skeleton was started; the drawing and the opening both check for
        // that.
        Stages[i].Clouds = clouds;
    }
}

// Has an effect only after LoadStageClouds, which gives the stage its clouds. A next level within
// a stage reached earlier finds none and changes nothing.
void MapScene::OpenStageClouds()
{
    LevelId next;
    LevelPacks::NextLevel(PassedLevel, next);
    if (next.number == -1)
    {
        return;
    }
    const size_t stage = FindStageOfLevel(next.number);
    if (stage >= Stages.size())
    {
        return;
    }
    const LevelPack* pack = Stages[stage].Pack;
    // The clouds stay shut while the next level itself is still closed.
    if (pack != nullptr && pack->IsOpen(next) && Stages[stage].Clouds != nullptr)
    {
        // Played once, without looping. The pointer is kept, so DrawStageClouds goes on drawing
        // the clouds while they part.
        Stages[stage].Clouds->SetAnimation(MapNames::CloudsDeactivate, false);
    }
}

void MapScene::DrawStageClouds(const float* tint)
{
    const Engine::Color colour = TintColor(tint);
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        Engine::SpineAnimation* clouds = Stages[i].Clouds;
        if (clouds == nullptr)
        {
            continue;
        }
        // The clouds are placed by the top left corner of their control, not by its centre as
        // icons are. Without the control they stand at the stage's offset.
        Engine::Point corner;
        if (const GUIControl* control =
                FindControl("rect_" + GetStageName(i) + MapNames::CloudsSuffix))
        {
            corner = {control->Rect.x0, control->Rect.y0};
        }
        // Set anew on each draw, because the offset changes with the scroll.
        clouds->position = Plus(corner, StageOffset(i));
        clouds->Draw(false, colour);
    }
}

void MapScene::ShowLastLevelMarker()
{
    // A user at the end marker has no open level left to point at, so no marker is started.
    if (LevelId::FromName(Players::GetUserLevel()) == LevelPacks::EndMarker)
    {
        return;
    }
    // No position is given here; DrawLastLevelMarker sets it each time before drawing.
    LastLevelMarker = PlaySkeleton(0.0f, MapNames::Decals, MapNames::LastLevelMarker, true);
}

void MapScene::DrawLastLevelMarker(const float* tint)
{
    // The user's level is tested again, so a marker that is already running disappears once the
    // end is reached.
    if (LastLevelMarker == nullptr ||
        LevelId::FromName(Players::GetUserLevel()) == LevelPacks::EndMarker)
    {
        return;
    }
    LevelId level;
    LevelPacks::LastOpenLevel(level);
    const Engine::Point at = GetLevelPosition(level);
    // This is the answer GetLevelPosition gives for a level without an icon; drawing on would put
    // the marker in the corner of the screen.
    if (at.x == 0.0f && at.y == 0.0f)
    {
        return;
    }
    LastLevelMarker->position = at;
    LastLevelMarker->Draw(false, TintColor(tint));
}
