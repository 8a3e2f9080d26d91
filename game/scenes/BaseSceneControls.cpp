// BaseScene: the layout controls, their geometry through the layout animation, their drawing
// and the text fitted into them.
#include "game/scenes/BaseScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/play/GameSceneNames.h"
#include "game/play/Tutorials.h"
#include "game/scenes/Button.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneRects.h"

#include <algorithm>
#include <cmath>

namespace
{

// Finds layout controls by name, works out where they are on the screen and draws them or text
// inside them. Controls are loaded at the GUI scale and can then be shifted as a group; once a
// layout animation exists, its same-named slots give the geometry while the controls still supply
// textures and text styles. Most drawing of animated slots ends in DrawTexturedQuad, which rotates
// the quad, maps its texture coordinates and restores the blend mode it changed. Missing names are
// tolerated throughout, by skipping the drawing or by a default rect or look.
constexpr float kDegreesToRadians = 0.017453292f;

// Matches anywhere in the text, so "rect_res_bounds" contains "res_".
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void BaseScene::CloseOnTouchOutside(const Engine::Point& point)
{
    // Without this check a scene lacking the border would compare against an empty rect and take
    // touches as outside. The check looks at the controls, while the rect below may come from the
    // animation's slot.
    if (FindControl(kSceneBorder) == nullptr)
    {
        return;
    }
    const Engine::Rect border = GetControlRect(kSceneBorder);
    if (!RectContains(border, point))
    {
        OnBack();
    }
}

std::string BaseScene::OrientedName(const std::string& name)
{
    if (!Contains(name, "gamescene") && !Contains(name, "friends"))
    {
        return name;
    }
    // A square screen counts as horizontal. At 1080 x 1920 "gamescene" becomes "gamescene_v"; the
    // suffix goes at the very end, so an extension must be added afterwards, as GetDescFileName
    // does.
    return name + (Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth ? "_v" : "_h");
}

// Uses the shorter side, so turning the screen keeps the scale: 1080 x 1920 and 1920 x 1080 both
// give 1080 / 1536 = 0.703.
float BaseScene::GuiScale()
{
    return std::min(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight) / kReferenceSize;
}

// An index past the end gives an empty string, not an error.
std::string BaseScene::GetDescFileName(size_t index) const
{
    if (index >= DescNames.size())
    {
        return {};
    }
    return OrientedName(DescNames[index]) + ".desc";
}

// The scale is applied while loading, so a new screen size needs the controls loaded again. Adding
// can reallocate the vector, which invalidates pointers got earlier from FindControl.
void BaseScene::AddControl(const Engine::DescNode& block)
{
    GUIControl control;
    control.Load(block, GuiScale());
    Controls.push_back(control);
}

GUIControl* BaseScene::GetControl(const std::string& name)
{
    // A miss is expected by callers that check; it is not reported.
    return FindControl(name);
}

// The first match wins when names repeat. The result points into Controls and holds only until
// that vector changes.
GUIControl* BaseScene::FindControl(const std::string& name)
{
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const GUIControl& c) { return c.Name == name; });
    return found != Controls.end() ? &*found : nullptr;
}

const GUIControl* BaseScene::FindControl(const std::string& name) const
{
    // Shares the search above; the cast is harmless because the search changes nothing and the
    // result is returned as const.
    return const_cast<BaseScene*>(this)->FindControl(name);
}

// Moves the given layout point to the screen centre. On a 1000 x 600 screen the point (300, 200)
// gives a shift of (200, 100). The shift adds up, so a second call with the same point moves the
// controls again. Names with "res_" are left to AlignResourceControls.
void BaseScene::OffsetControls(const Engine::Point& point)
{
    const Engine::Point by{Engine::Graphics::ScreenWidth / 2.0f - point.x,
                           Engine::Graphics::ScreenHeight / 2.0f - point.y};
    for (GUIControl& control : Controls)
    {
        if (!Contains(control.Name, "res_"))
        {
            control.Rect = SceneRects::Moved(control.Rect, by);
        }
    }
}

void BaseScene::AlignResourceControls()
{
    const GUIControl* bounds = FindControl("rect_res_bounds");
    // Author-made layouts may lack the bounds: nothing to align to.
    if (bounds == nullptr)
    {
        return;
    }
    // Computed before the loop, because the bounds control itself contains "res_" and moves too.
    // With a width of 1000 and a centre at 400, dx is 100; a repeated call then finds the centre
    // at 500 and moves nothing.
    const float dx = Engine::Graphics::ScreenWidth / 2.0f - SceneRects::Centre(bounds->Rect).x;
    for (GUIControl& control : Controls)
    {
        if (Contains(control.Name, "res_"))
        {
            control.Rect = SceneRects::Moved(control.Rect, {dx, 0.0f});
        }
    }
}

Engine::Rect BaseScene::GetControlRect(const std::string& name) const
{
    return GetControlRectIn(name, LayoutAnimation, LayoutOffset);
}

Engine::Rect BaseScene::GetControlRectIn(const std::string& name,
                                         const Engine::SpineAnimation* animation,
                                         const Engine::Point& offset) const
{
    Engine::Rect rect;
    if (animation != nullptr)
    {
        // An animation takes over completely: a slot it lacks does not fall back to the control's
        // rect. Without an animation the offset is ignored.
        animation->GetSlotRect(rect, name, offset);
        return rect;
    }
    if (const GUIControl* control = FindControl(name))
    {
        rect = control->Rect;
    }
    return rect;
}

Engine::Texture* BaseScene::ControlTexture(const std::string& name) const
{
    const GUIControl* control = FindControl(name);
    return control != nullptr ? control->Texture : nullptr;
}

// ---- Drawing ----

void BaseScene::DrawControl(const std::string& name)
{
    // LayoutOffset belongs to the animation's placing only; the plain control below is drawn at
    // its own rect.
    if (LayoutAnimation != nullptr)
    {
        DrawControlInLayout(name, LayoutAnimation, LayoutOffset, 0.0f);
        return;
    }
    if (const GUIControl* control = FindControl(name))
    {
        control->Draw(1.0f, SceneRects::Centre(control->Rect));
    }
}

// Unlike GetControlRectIn, this applies the offset to the plain control as well.
void BaseScene::DrawControlAt(const std::string& name, const Engine::SpineAnimation* animation,
                              const Engine::Point& offset)
{
    if (animation != nullptr)
    {
        DrawControlInLayout(name, animation, offset, 0.0f);
        return;
    }
    if (const GUIControl* control = FindControl(name))
    {
        control->Draw(1.0f, SceneRects::Centre(SceneRects::Moved(control->Rect, offset)));
    }
}

void BaseScene::DrawControlOffset(const std::string& name, const Engine::Point& extra)
{
    if (LayoutAnimation != nullptr)
    {
        // The extra shift comes on top of LayoutOffset here, while the plain control below gets
        // the extra shift alone.
        DrawControlInLayout(name, LayoutAnimation,
                            {LayoutOffset.x + extra.x, LayoutOffset.y + extra.y}, 0.0f);
        return;
    }
    if (const GUIControl* control = FindControl(name))
    {
        control->Draw(1.0f, SceneRects::Centre(SceneRects::Moved(control->Rect, extra)));
    }
}

// Draws the picture of one control in the rect of another, tinted with the colour of the place's
// slot when there is an animation.
void BaseScene::DrawControlColored(const std::string& picture, const std::string& place,
                                   const Engine::SpineAnimation* animation,
                                   const Engine::Point& offset)
{
    const GUIControl* control = FindControl(picture);
    if (control == nullptr)
    {
        return;
    }
    Engine::Color color = Engine::ColorWhite;
    if (animation != nullptr)
    {
        animation->GetSlotColor(color, place);
    }
    control->DrawInRect(GetControlRectIn(place, animation, offset), color);
}

void BaseScene::DrawControlColored(const std::string& picture, const std::string& place)
{
    DrawControlColored(picture, place, LayoutAnimation, LayoutOffset);
}

void BaseScene::DrawControlInLayout(const std::string& name,
                                    const Engine::SpineAnimation* animation,
                                    const Engine::Point& offset, float angle)
{
    if (animation == nullptr)
    {
        return;
    }
    std::vector<Engine::Vertex> quad;
    Engine::BlendMode blend = Engine::BlendMode::Alpha;
    std::string attachment;
    if (!animation->GetSlotQuad(offset.x, offset.y, quad, name, blend, attachment))
    {
        return;
    }
    // The texture comes from the control, not from the slot's attachment, whose name goes unused.
    // A slot without a same-named control is still submitted, with a null texture.
    DrawTexturedQuad(std::move(quad), ControlTexture(name), blend, angle);
}

// Has two ways out: with an animation the slot is drawn at once and the list stays untouched;
// without one, a quad is only appended for the caller to draw, and the point is not used.
void BaseScene::DrawControlRectQuad(const std::string& name, Engine::SpineAnimation* animation,
                                    const Engine::Point& point,
                                    std::vector<Engine::GlyphQuad>& quads)
{
    const GUIControl* control = FindControl(name);
    if (control == nullptr)
    {
        return;
    }
    if (animation != nullptr)
    {
        Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        if (const Engine::Texture* t = control->Texture)
        {
            // Turns offset and scale into two corners: offset 0.25 with scale 0.5 gives 0.25 to
            // 0.75.
            uv = {t->uvOffsetX, t->uvOffsetY, t->uvOffsetX + t->uvScaleX,
                  t->uvOffsetY + t->uvScaleY};
        }
        animation->DrawSlotWithTexture(name, uv, point.x, point.y);
        return;
    }
    Engine::GlyphQuad quad;
    quad.rect = control->Rect;
    quad.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    quad.color = Engine::ColorWhite;
    quads.push_back(quad);
}

// ---- Text ----

Engine::Font* BaseScene::ApplyControlTextStyle(float alpha, const std::string& name, bool outlined)
{
    // The flag picks only the font. Whether an outline is set depends on the control's
    // OutlineOffset being above 0.
    const int font = outlined ? 2 : 0;
    const GUIControl* control = FindControl(name);
    Engine::Color color = control != nullptr ? control->Color : Engine::ColorWhite;
    // The given alpha replaces the alpha of the control's colour, as it does for the outline
    // below, so both fade together.
    color.a = alpha;
    if (control == nullptr || control->OutlineOffset <= 0.0f)
    {
        ApplyTextStyle(font, color, false, {}, 0.0f);
    }
    else
    {
        Engine::Color outline = control->OutlineColor;
        outline.a = alpha;
        ApplyTextStyle(font, color, true, outline, control->OutlineOffset);
    }
    return Engine::FontManager::Current();
}

void BaseScene::DrawTextFitted(const std::u16string& text, const std::string& name, bool centred,
                               bool outlined)
{
    ApplyControlTextStyle(1.0f, name, outlined);
    DrawTextFittedInRect(text, GetControlRect(name), centred);
}

// Sets no style of its own: the caller must have applied one, since the current font is used. The
// named rect only limits the size; the position is given separately.
void BaseScene::DrawTextFittedAt(const std::u16string& text, const std::string& name,
                                 const Engine::Point& position, bool centreX, bool centreY)
{
    const float scale = FitTextScale(text, GetControlRect(name));
    Engine::Font* font = Engine::FontManager::Current();
    // The current font can be null, and a scale of 0 or less leaves nothing to draw.
    if (font != nullptr && scale > 0.0f)
    {
        font->DrawText(text, position, scale, scale, centreX, centreY, false);
    }
}

void BaseScene::DrawTutorialText(const Engine::Point& position, const std::u16string& text)
{
    Engine::SpineAnimation* character = GameAnimations::FindTutorialCharacter();
    if (character == nullptr || !character->playing)
    {
        return;
    }
    // Set before drawing, and the same position is passed to GetSlotRect below so that the text
    // lands on the character just drawn.
    character->position = position;
    character->Draw(false, Engine::ColorWhite);
    if (!Tutorials::HasCurrentStep() || text.empty())
    {
        return;
    }
    Engine::Rect rect;
    character->GetSlotRect(rect, GameSceneNames::TutorialTextSlot, position);
    Engine::Color colour;
    character->GetSlotColor(colour, GameSceneNames::TutorialTextSlot);
    // The text takes the colour of the slot, not that of a layout control, and has no outline.
    ApplyTextStyle(0, colour, false, {}, 0.0f);
    DrawTextFittedInRect(text, rect, true);
}

void DrawTextureAt(const std::string& slot, const Engine::SpineAnimation* animation,
                   const Engine::Point& offset, Engine::Texture* texture)
{
    if (animation == nullptr)
    {
        return;
    }
    std::vector<Engine::Vertex> quad;
    Engine::BlendMode blend = Engine::BlendMode::Alpha;
    std::string attachment;
    if (!animation->GetSlotQuad(offset.x, offset.y, quad, slot, blend, attachment))
    {
        return;
    }
    if (texture == nullptr)
    {
        // The attachment name can change with the animation, so the default texture is looked up
        // anew on each call.
        texture = Engine::TextureManager::GetTexture(attachment + ".png");
    }
    DrawTexturedQuad(std::move(quad), texture, blend, 0.0f);
}

// Takes the vertices by value because it rewrites both positions and texture coordinates; callers
// that are done with theirs move them in.
void DrawTexturedQuad(std::vector<Engine::Vertex> vertices, Engine::Texture* texture,
                      Engine::BlendMode blendMode, float angle)
{
    // Also guarantees that vertices[0] exists and that the corner count below is not zero.
    if (vertices.size() < 6)
    {
        return;
    }
    if (angle != 0.0f)
    {
        // The average of the four corners: the two triangles share two of their six vertices.
        std::vector<Engine::Point> corners;
        for (const Engine::Vertex& v : vertices)
        {
            // The comparison is exact, so vertices that differ even slightly count as separate
            // corners and pull the centre towards them.
            const auto same = [&](const Engine::Point& p) { return p.x == v.x && p.y == v.y; };
            if (std::find_if(corners.begin(), corners.end(), same) == corners.end())
            {
                corners.push_back({v.x, v.y});
            }
        }
        float cx = 0.0f;
        float cy = 0.0f;
        for (const Engine::Point& p : corners)
        {
            cx += p.x / static_cast<float>(corners.size());
            cy += p.y / static_cast<float>(corners.size());
        }
        const float c = std::cos(angle * kDegreesToRadians);
        const float s = std::sin(angle * kDegreesToRadians);
        for (Engine::Vertex& v : vertices)
        {
            // Both distances are taken before x is overwritten, since the new y needs the old x.
            // At 90 degrees a vertex at (cx + 1, cy) goes to about (cx, cy + 1).
            const float dx = v.x - cx;
            const float dy = v.y - cy;
            v.x = cx + dx * c - dy * s;
            v.y = cy + dx * s + dy * c;
        }
    }
    // The region's own coordinates are mapped onto the texture's UV rect.
    Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (texture != nullptr)
    {
        uv = {texture->uvOffsetX, texture->uvOffsetY, texture->uvOffsetX + texture->uvScaleX,
              texture->uvOffsetY + texture->uvScaleY};
    }
    // The range starts from a real vertex, not from 0, so a region that begins at 0.2 is measured
    // from 0.2.
    float u0 = vertices[0].u;
    float u1 = u0;
    float v0 = vertices[0].v;
    float v1 = v0;
    for (const Engine::Vertex& v : vertices)
    {
        u0 = std::min(u0, v.u);
        u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v);
        v1 = std::max(v1, v.v);
    }
    for (Engine::Vertex& v : vertices)
    {
        // Gives the place within the range as 0 to 1. With u from 0.2 to 0.6 and a texture rect
        // from 0.5 to 1, u = 0.4 gives 0.5 and ends at 0.75. A range without width would divide by
        // zero, so it maps to the rect's start.
        const float fu = u1 > u0 ? (v.u - u0) / (u1 - u0) : 0.0f;
        const float fv = v1 > v0 ? (v.v - v0) / (v1 - v0) : 0.0f;
        v.u = uv.x0 + fu * (uv.x1 - uv.x0);
        v.v = uv.y0 + fv * (uv.y1 - uv.y0);
    }
    // Alpha is taken as the mode already in force, so only other modes are set, and the same test
    // below keeps each set paired with a restore.
    if (blendMode != Engine::BlendMode::Alpha)
    {
        Engine::Graphics::SetBlendMode(blendMode);
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawTriangles(vertices.data(), static_cast<int>(vertices.size()));
    if (blendMode != Engine::BlendMode::Alpha)
    {
        Engine::Graphics::RestoreBlendMode();
    }
}
