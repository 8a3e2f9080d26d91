/*
 * Draws and measures dialog texts with the style and rect of a named control. DrawLinesAtOneScale
 * first has CommonLineScale find the tightest fit, then draws every line at it.
 */
#include "game/dialogs/DialogText.h"

#include "Engine/Fonts/Font.h"
#include "Engine/Strings/StringTable.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/SceneRects.h"

#include <algorithm>

float CommonLineScale(BaseScene& scene, const char* const* keys, const char* const* rects,
                      size_t count)
{
    // With no lines this start value is returned as it is.
    float scale = 1000.0f;
    for (size_t line = 0; line < count; ++line)
    {
        // The style is set before measuring, so each text is measured in its own font.
        scene.ApplyControlTextStyle(1.0f, rects[line], false);
        scale = std::min(scale, FitTextScale(Engine::StringTable::Get(keys[line]),
                                             scene.GetControlRect(rects[line])));
    }
    return scale;
}

void DrawLinesAtOneScale(BaseScene& scene, const char* const* keys, const char* const* rects,
                         size_t count)
{
    const float scale = CommonLineScale(scene, keys, rects, count);
    // Written as a negation so that a NaN scale also stops here.
    if (!(scale > 0.0f))
    {
        return;
    }
    for (size_t line = 0; line < count; ++line)
    {
        // The measuring pass left the last rect's style set, so each line sets its own again.
        Engine::Font* font = scene.ApplyControlTextStyle(1.0f, rects[line], false);
        if (font == nullptr)
        {
            continue;
        }
        const Engine::Rect rect = scene.GetControlRect(rects[line]);
        font->DrawText(Engine::StringTable::Get(keys[line]), {rect.x0, (rect.y0 + rect.y1) * 0.5f},
                       scale, scale, false, true, false);
    }
}

void DrawTextCentred(BaseScene& scene, const std::u16string& text, const char* rect)
{
    scene.ApplyControlTextStyle(1.0f, rect, false);
    scene.DrawTextFittedAt(text, rect, SceneRects::Centre(scene.GetControlRect(rect)), true, true);
}
