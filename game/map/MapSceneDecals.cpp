// The map's decorations: the stage background pictures, the decorations tied to levels that
// play in a timed order when their level is passed, the effects carried over from a level, and
// the camera zoom onto a decoration and back.
#include "game/map/MapScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "game/map/DescMapDrawable.h"
#include "game/map/LevelPack.h"
#include "game/map/MapNames.h"
#include "game/play/GameFX.h"
#include "game/play/IntersceneFX.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Floor that PrepareDecals puts under DecorationWait, so the wait is above zero even when no
// decoration is new.
constexpr float kMinimumDecorationWaitMs = 100.0f;

// Used as both start and end scale of a carried effect, so its size stays constant while it fades
// or flies.
constexpr float kCarriedScale = 1.5f;
constexpr float kFadeMs = 1000.0f;
constexpr int kEaseOutType = 1;
// The scale a zoom must end above to stay: a zoom to scale 1 ends a hair off 1 in floats.
constexpr float kZoomedInScale = 1.001f;

// A plain substring test, so markers such as "_over" count wherever they stand in a control name.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A decoration whose description gives no delay still fires in its first update: a timer set
// to 0 would never count down, and the decoration would never play.
float Armed(float delay)
{
    return delay > 0.0f ? delay : std::nextafter(0.0f, 1.0f);
}

// A timer above 0 counts down and fires once it is no longer above 0.
bool CountDown(float& timer, float dt)
{
    // Zero or below means idle, which makes each arming fire once: a timer of 10 with a step of 16
    // becomes -6 and fires, and the next call stops here.
    if (timer <= 0.0f)
    {
        return false;
    }
    timer -= dt;
    return timer <= 0.0f;
}

Engine::Point ScreenCentre()
{
    return {Engine::Graphics::ScreenWidth * 0.5f, Engine::Graphics::ScreenHeight * 0.5f};
}

// Sets the scale on the effect and on its animation, so an animation already running changes size
// at once.
void CarriedScale(IntersceneFX& effect)
{
    effect.StartScale = kCarriedScale;
    effect.EndScale = kCarriedScale;
    if (effect.Animation != nullptr)
    {
        effect.Animation->SetScale(kCarriedScale, kCarriedScale);
    }
}

} // namespace

// Appends to the list in the order the decorations are drawn later. Named decorations go through
// CollectNamedDecal, which relies on the pack check made here.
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
    // Walked backwards because DrawStageDecals draws in list order: a control earlier in the
    // layout is appended later and so lies on top.
    for (auto control = Controls.rbegin(); control != Controls.rend(); ++control)
    {
        // Tested before the background match, so a control with a level marker never also becomes
        // a background picture.
        if (Contains(control->Name, "_decal") || Contains(control->Name, "_icon"))
        {
            CollectNamedDecal(stage, *control, level, list);
            continue;
        }
        if (!Contains(control->Name, picture))
        {
            continue;
        }
        // Name stays empty, and that is how the other methods tell a background picture from a
        // decoration tied to a level.
        MapDecal decal;
        decal.Stage = static_cast<int>(stage);
        decal.Rect = control->Rect;
        decal.Texture = control->Texture;
        decal.Over = Contains(control->Name, "_over");
        list.push_back(decal);
    }
}

// Adds to Decals without emptying it, so a second call without ClearDecals in between would
// duplicate every entry. All stages are collected first because PrepareNamedDecals then works over
// the whole list.
void MapScene::PrepareDecals(const LevelId& level)
{
    for (size_t i = 0; i < Stages.size(); ++i)
    {
        CollectDecals(i, level, Decals);
    }
    // Takes the larger value, so a longer wait that is already set is kept.
    DecorationWait = std::max(DecorationWait, kMinimumDecorationWaitMs);
    PrepareNamedDecals(level);
}

void MapScene::DrawStageDecals(size_t stage, bool over, const float* tint)
{
    // One offset serves the whole stage and includes the current scroll, so decorations move with
    // the map.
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
    // Animations are stopped before the list is emptied, since the entries hold the pointers
    // needed to stop them.
    for (MapDecal& decal : Decals)
    {
        if (decal.Animation != nullptr)
        {
            decal.Animation->Stop();
        }
    }
    Decals.clear();
}

// ---- Decorations tied to levels ----

void MapScene::CollectNamedDecal(size_t stage, const GUIControl& control, const LevelId& level,
                                 std::vector<MapDecal>& list)
{
    // The caller has already checked that the stage has a pack.
    const LevelPack& pack = *Stages[stage].Pack;
    const std::string& name = control.Name;
    // With both markers in a name, "_decal" wins and decides the prefix searched for as well as
    // the Icon flag.
    const bool decal = Contains(name, "_decal");
    const std::string marker = decal ? "_decal" : "_icon";
    const std::string prefix = decal ? "decal_" : "icon_";
    const bool deactivate = Contains(name, "_deactivate");
    const int32_t first = pack.GetFirstLevelId();
    for (size_t i = 0; i < pack.Levels.size(); ++i)
    {
        const int32_t index = static_cast<int32_t>(i);
        for (int32_t kind = 0; kind < LevelKind::kCount; ++kind)
        {
            const LevelProgressEntry* entry = pack.GetEntry(index, kind);
            if (entry == nullptr ||
                !Contains(name, prefix + pack.GetLevelName({pack.Levels[i].Id, kind})))
            {
                continue;
            }
            const LevelId own{first + index, kind};
            const bool passed = entry->Progress >= 2;
            // Progress 2 or more counts as passed. A plain decoration at progress 1 is skipped.
            // One with "_deactivate" at progress 3 is skipped too, unless its level is the given
            // one, which keeps it so that it can still play.
            if (deactivate ? passed && own != level : !passed)
            {
                continue;
            }
            MapDecal found;
            found.Stage = static_cast<int>(stage);
            found.Level = own;
            found.Rect = control.Rect;
            found.Over = Contains(name, "_over");
            found.Icon = !decal;
            found.Deactivate = deactivate;
            // From after "rect_" up to the first marker.
            const size_t end = name.find(marker);
            // For "rect_tree_decal..." the marker starts at 9, so four characters from position 5
            // give "tree". This name is the key for the description and for the "_zoom" and "_to"
            // controls.
            found.Name = end > 5 ? name.substr(5, end - 5) : std::string();
            list.push_back(found);
            // Leaves only the loop over kinds; the pack's later levels are still tried, so one
            // control can yield more than one decoration.
            break;
        }
    }
}

// Expects PassedLevel to be set already, as only a match with it marks decorations as new.
void MapScene::PrepareNamedDecals(const LevelId& level)
{
    // Number -1 stands for no level, so entering the map without one makes nothing new.
    const bool passedNow = level.number != -1 && level == PassedLevel;
    for (MapDecal& decal : Decals)
    {
        if (decal.Name.empty())
        {
            continue;
        }
        if (passedNow && decal.Level == level)
        {
            decal.New = true;
        }
        // Icons and decals are looked up separately by the flag. Without a description the entry
        // stays in the list, but it is neither timed nor drawn.
        decal.Description = DescMapDrawable::Find(decal.Name, decal.Icon);
        const DescMapDrawable* description = decal.Description;
        if (description == nullptr)
        {
            continue;
        }
        // The description counts stages from 1: a value of 3 gives index 2, and 0 keeps the stage
        // of the control. From then on the rect is placed with the new stage's offset.
        if (description->StageForAnimations > 0)
        {
            decal.Stage = description->StageForAnimations - 1;
        }
        if (!decal.New)
        {
            decal.StartAnimation(MapScale);
            continue;
        }
        // The three timers run side by side from the same moment; none waits for another to fire.
        decal.FlyTimer = Armed(description->IntersceneFXDelay);
        decal.AnimationTimer = Armed(description->AnimationDelay);
        decal.ZoomTimer = Armed(description->ZoomDelay);
        ScrollToLevel(description->MapCenterYLevel);
        // Covers the effect's flight and the delay of the animation: 500 + 800 + 300 gives a wait
        // of at least 1600 ms. The animation's own length is not known yet and is added to the
        // picture by UpdateDecals when it starts.
        DecorationWait = std::max(DecorationWait, description->IntersceneFXDelay +
                                                      description->IntersceneFXFlyTime +
                                                      description->AnimationDelay);
    }
}

void MapScene::UpdateDecals()
{
    const float dt = Engine::FrameDeltaMs;
    for (MapDecal& decal : Decals)
    {
        const DescMapDrawable* description = decal.Description;
        if (decal.Name.empty() || description == nullptr)
        {
            continue;
        }
        // The timers are checked in the order fly, animation, zoom, so that is also the order when
        // several run out in one frame.
        if (CountDown(decal.FlyTimer, dt))
        {
            FlyInterSceneFX(description->IntersceneFXFlyTime, decal.Name,
                            description->InterfaceControl);
            if (description->CompleteFXDeactivate)
            {
                GameFX::StartAlchemyCompleteEffect();
            }
            GameSounds::PlayMapSound(GameSounds::MapSound::IntersceneFx1);
        }
        if (CountDown(decal.AnimationTimer, dt))
        {
            const float duration = decal.StartAnimation(MapScale);
            // A duration of 0 plays no voice.
            if (duration > 0.0f)
            {
                GameSounds::PlayMapVoice(decal.GetAnimationName());
            }
            if (decal.New)
            {
                // From here the wait must last at least as long as the animation. Decorations of
                // earlier levels do not extend it.
                DecorationWait = std::max(DecorationWait, duration);
            }
        }
        const std::string zoomControl = "rect_" + decal.Name + "_zoom";
        // The countdown stands first so that the timer runs down even when the layout has no zoom
        // control for this name.
        if (CountDown(decal.ZoomTimer, dt) && FindControl(zoomControl) != nullptr)
        {
            // Must be set before ZoomTo, which does nothing without a description.
            ZoomDescription = description;
            ZoomTo(GetControlPosition(static_cast<size_t>(decal.Stage), zoomControl));
        }
    }
}

// ---- Carried effects ----

bool MapScene::DecalsTakeInterSceneFX() const
{
    // Meaningful only after PrepareNamedDecals, which sets both the new flag and the description.
    return std::any_of(Decals.begin(), Decals.end(),
                       [](const MapDecal& decal)
                       { return decal.New && decal.Description != nullptr; });
}

void MapScene::FadeInterSceneFX()
{
    std::vector<IntersceneFX*> carried;
    GameFX::CollectIntersceneFX(carried);
    for (IntersceneFX* effect : carried)
    {
        // The glow is left out of the common fade and keeps its own time and animation.
        if (effect->Name == MapNames::LevelEndEffect)
        {
            GameFX::StartAlchemyCompleteEffect();
            continue;
        }
        // Remaining and total time are set together, so the effect has the whole fade ahead of it
        // whatever time it had left.
        effect->RemainingTime = kFadeMs;
        effect->TotalDuration = kFadeMs;
        effect->Layer = FXLayer::Interface;
        effect->Loop = false;
        CarriedScale(*effect);
        if (effect->Animation != nullptr)
        {
            effect->Animation->SetAnimation(MapNames::CarriedFade, false);
            // The fade ends the instance, which ends the effect.
            effect->Animation->completionPredicate = Engine::StopOnComplete;
        }
    }
}

void MapScene::FlyInterSceneFX(float flyTime, const std::string& name, bool toInterface)
{
    std::vector<IntersceneFX*> carried;
    GameFX::CollectIntersceneFX(carried);
    for (IntersceneFX* effect : carried)
    {
        if (effect->Name != name)
        {
            continue;
        }
        // The flight starts from the first point of the effect's path, or from (0, 0) when it has
        // none.
        const Engine::Point s =
            effect->InputPoints.empty() ? Engine::Point{} : effect->InputPoints.front();
        Engine::Point t;
        // For the name "gold" this gives "rect_res_gold_to" on the interface and "rect_gold_to" on
        // the map.
        const std::string target = "rect_" + std::string(toInterface ? "res_" : "") + name + "_to";
        if (const GUIControl* control = FindControl(target))
        {
            t = {(control->Rect.x0 + control->Rect.x1) * 0.5f,
                 (control->Rect.y0 + control->Rect.y1) * 0.5f};
        }
        if (!toInterface)
        {
            // A map target is in layout coordinates and needs its stage's offset, scroll included.
            // An interface target is used as it stands.
            const Engine::Point offset =
                StageOffset(FindStageOfLevel(PreviousLastOpenLevel.number));
            t = {t.x + offset.x, t.y + offset.y};
        }
        // A short rise (or drop) away from the target first, then the flight to it.
        const float c = t.y > s.y ? -CellSize : CellSize;
        // With a cell size of 80, a start at (100, 600) and a target at (300, 200), c is 80 and
        // the added points are (100, 640), (100, 680) and (300, 200).
        std::vector<Engine::Point> path = effect->InputPoints;
        path.push_back({s.x, s.y + c * 0.5f});
        path.push_back({s.x, s.y + c});
        path.push_back(t);
        effect->SetPoints(path);
        effect->EasingType = kEaseOutType;
        effect->RemainingTime = flyTime;
        effect->TotalDuration = flyTime;
        effect->Layer = FXLayer::Interface;
        CarriedScale(*effect);
        effect->Loop = true;
        effect->MapEffect = true;
        if (effect->Animation != nullptr)
        {
            effect->Animation->SetAnimation(MapNames::CarriedFly, true);
        }
    }
}

// ---- Zoom ----

void MapScene::ZoomTo(const Engine::Point& point)
{
    if (ZoomDescription == nullptr)
    {
        return;
    }
    Zoom.Start(ScreenCentre(), point, 1.0f, ZoomDescription->ZoomScale,
               ZoomDescription->ZoomInTime);
    // ZoomTime is the counter that runs down; Zoom.Time is overwritten from it before each use.
    ZoomTime = Zoom.Time;
}

void MapScene::ZoomBack()
{
    if (ZoomDescription == nullptr)
    {
        return;
    }
    // Brings the path up to date before it is read. Point and scale must both be taken before
    // Start replaces the path.
    Zoom.Time = ZoomTime;
    Engine::Point current;
    // The path runs from 0 to 1 while the time runs down: with 200 of 800 ms left the camera
    // stands at 0.75.
    Zoom.CentrePath.GetPoint(1.0f - Zoom.Time / Zoom.Duration, current);
    const float scale = Zoom.GetScale(Zoom.Time);
    Zoom.Start(current, ScreenCentre(), scale, 1.0f, ZoomDescription->ZoomOutTime);
    ZoomTime = Zoom.Time;
    // Forgotten, so the end of the way back starts no second stay.
    ZoomDescription = nullptr;
}

void MapScene::UpdateZoom()
{
    const float dt = Engine::FrameDeltaMs;
    bool justEnded = false;
    if (ZoomTime > 0.0f)
    {
        ZoomTime = std::max(0.0f, ZoomTime - dt);
        // True only in the frame in which the time reaches 0, because later frames do not enter
        // this branch.
        justEnded = ZoomTime == 0.0f;
    }
    Zoom.Time = ZoomTime;
    // Only the way in can start a stay: ZoomBack has cleared the description before the way out
    // ends.
    if (justEnded && ZoomStayTimer <= 0.0f && ZoomDescription != nullptr &&
        Zoom.GetScale(0.0f) > kZoomedInScale)
    {
        // The stay starts counting in the next frame.
        ZoomStayTimer = ZoomDescription->ZoomStayTime;
    }
    else if (CountDown(ZoomStayTimer, dt))
    {
        ZoomBack();
    }
    std::vector<IntersceneFX*> carried;
    GameFX::CollectIntersceneFX(carried);
    for (IntersceneFX* effect : carried)
    {
        // The effects borrow a pointer to the scene's own path. It is renewed each frame, which
        // reaches effects added during a zoom and clears the pointer when the zoom is over.
        effect->Zoom = IsZooming() ? &Zoom : nullptr;
    }
}

bool MapScene::IsZooming() const
{
    // The stay counts as zooming although ZoomTime is 0 then. UpdateZoom sets the stay timer in
    // the frame the way in ends, so there is no gap between the two.
    return ZoomTime > 0.0f || ZoomStayTimer > 0.0f;
}

bool MapScene::ApplyZoomMatrix()
{
    Zoom.Time = ZoomTime;
    Zoom.PushView();
    // A matrix is pushed on every call, whether or not a zoom runs, so the caller has one to pop
    // each time.
    return true;
}
