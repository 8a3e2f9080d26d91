/*
 * Shows the credits as a dialog whose list rolls by itself after a delay. Show resets the delay
 * and Update starts the roll when it runs out; a press stops the roll and a release starts it
 * again. The scrolling and line positions live in the CreditsControl, which this scene creates
 * during layout, moves through ScrollBy and reads back to draw the lines inside a clip rectangle.
 */
#include "game/dialogs/CreditsScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/CreditsControl.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"

#include <memory>

namespace
{
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
constexpr const char* kVersion = "1.0";
} // namespace

CreditsScene::CreditsScene() : DialogScene(SceneId::Credits)
{
    DescNames.push_back("common2");
    DescNames.push_back("credits");
    LayoutName = "scene_credits";
}

CreditsScene& TheCreditsScene()
{
    static CreditsScene scene;
    return scene;
}

void CreditsScene::Show()
{
    BaseScene::Show();
    AutoScroll = false;
    StartDelay = kStartDelayMs;
}

// The button manager owns the list; this is a plain pointer that must not outlive it.
void CreditsScene::ForgetButtons()
{
    CreditsList = nullptr;
}

void CreditsScene::Update()
{
    BaseScene::Update();
    const float before = StartDelay;
    StartDelay -= Engine::FrameDeltaMs;
    // True in one frame per showing, so a press after that is not overridden by the delay.
    if (before > 0.0f && StartDelay <= 0.0f)
    {
        AutoScroll = true;
    }
    if (AutoScroll && CreditsList != nullptr)
    {
        // The speed is in cells per second: with a cell of 100, a 16 ms frame moves the list by
        // 1.6 times kScrollSpeed. The minus sign sends the lines upwards.
        CreditsList->ScrollBy(-kScrollSpeed * CellSize * Engine::FrameDeltaMs / 1000.0f);
    }
}

void CreditsScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    const Engine::Rect clip = GetControlRect("rect_clip");
    const float startY = GetControlRect("rect_text_line").y0;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close_hl", "", none);
        auto credits = std::make_unique<CreditsControl>(this, clip, startY);
        // The pointer has to be taken before the move, which leaves the unique_ptr empty.
        CreditsList = credits.get();
        GUIButtonManager::Register(std::move(credits));
        CreditsList->Load();
    }
    else if (CreditsList != nullptr)
    {
        // A new layout adjusts the existing list instead of loading it again, so the player's
        // scroll position is kept.
        CreditsList->SetRect(startY, clip);
    }
    PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close_hl", none);
}

void CreditsScene::OnTouchDown(float x, float y)
{
    GUIButtonManager::Press(x, y);
    // Stops the roll anywhere on the screen, so it does not add to a drag.
    AutoScroll = false;
}

void CreditsScene::OnTouchUp(float x, float y)
{
    DialogScene::OnTouchUp(x, y);
    AutoScroll = true;
}

void CreditsScene::Draw(const float*)
{
    DrawControl("cmn_mount_medium");
    Engine::Graphics::PushScissor(GetControlRect("rect_clip"));
    if (CreditsList != nullptr)
    {
        for (size_t i = 0; i < CreditsList->Lines().size(); ++i)
        {
            DrawLine(i);
        }
    }
    // Ends the clipping before the ribbon and header, which lie over the list and may reach
    // outside its area.
    Engine::Graphics::PopScissor();
    DrawControl("cmn_mount_ribbon");
    DrawTextFitted(Engine::StringTable::Get("credits_header"), "rect_header", true, true);

    const std::u16string version =
        Engine::StringTable::Get("credits_version") + u" " + Engine::StringToWide(kVersion);
    ApplyControlTextStyle(1.0f, "rect_version", true);
    const Engine::Rect place = GetControlRect("rect_version");
    const float margin = 0.1f * CellSize;
    // Places the version in the lower left corner. On a screen 800 high, with a cell of 100 and a
    // place 30 high, the margin is 10 and the point is (10, 760).
    DrawTextFittedAt(version, "rect_version",
                     {margin, Engine::Graphics::ScreenHeight - (place.y1 - place.y0) - margin},
                     false, false);
    GUIButtonManager::DrawSceneControls(this, 0);
}

void CreditsScene::DrawLine(size_t index)
{
    if (CreditsList == nullptr || index >= CreditsList->Lines().size())
    {
        return;
    }
    const CreditsLine& line = CreditsList->Lines()[index];
    const Engine::Rect& clip = CreditsList->ClipRect();
    const float centreX = line.Position.x + line.Width / 2.0f;
    const float top = line.Position.y;
    const float bottom = top + line.Height;
    const auto inside = [&](float y) { return y >= clip.y0 && y <= clip.y1; };
    // A line with one edge inside is still drawn, and the scissor cuts off the rest: in a clip
    // from 100 to 500, a line from 60 to 135 shows its lower part.
    if (centreX < clip.x0 || centreX > clip.x1 || !(inside(top) || inside(bottom)))
    {
        return;
    }
    const Engine::Point centre{centreX, top + line.Height / 2.0f};
    if (line.Texture != nullptr)
    {
        Engine::Graphics::BindTexture(line.Texture);
        const float height = line.Height;
        // The width follows the picture's proportions: 300 by 150 at a height of 200 becomes 400
        // wide. A picture height of zero gives width 0 and avoids the division.
        const float width = line.Texture->imageHeight > 0
                                ? static_cast<float>(line.Texture->imageWidth) * height /
                                      static_cast<float>(line.Texture->imageHeight)
                                : 0.0f;
        Engine::Graphics::DrawRect(centre, {width, height}, kFullUV, Engine::ColorWhite);
        return;
    }
    Engine::Font* font = ApplyControlTextStyle(1.0f, "rect_text_line", false);
    if (font == nullptr || font->LineHeight <= 0.0f)
    {
        return;
    }
    // At scale 1 the font's line height becomes half a cell. With a cell of 100 and a line height
    // of 40 that is 1.25, and a line scale of 1.5 makes it 1.875. A scale of zero or less draws
    // nothing.
    const float scale = 0.5f * CellSize / font->LineHeight * line.Scale;
    if (scale > 0.0f)
    {
        font->DrawText(line.Text, centre, scale, scale, true, true, false);
    }
}
