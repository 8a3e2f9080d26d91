// The game scene under a tutorial step: the buttons the step locks, the highlight of the button
// it asks for, and the overlay that dims the screen around what the player may touch.

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/GameSceneNames.h"
#include "game/play/HudGeometry.h"
#include "game/play/Tutorial.h"
#include "game/play/TutorialOverlay.h"
#include "game/play/Tutorials.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/TimePartButton.h"

using HudGeometry::Centre;
using HudGeometry::Moved;

namespace
{

constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};

Engine::Point Minus(const Engine::Point& a, const Engine::Point& b)
{
    return {a.x - b.x, a.y - b.y};
}

// Stretches the whole texture over the rect. Going through the centre and a positive size means
// that a rect with swapped corners is not drawn mirrored.
void DrawOver(Engine::Texture* texture, const Engine::Rect& rect)
{
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawRect(Centre(rect), HudGeometry::Size(rect), kFullUV, Engine::ColorWhite);
}

} // namespace

// Undoes a press after the fact: a button that may not be used now loses its Pressed and
// Highlighted flags. Elements that are not buttons are left alone, and so is a button that nothing
// locks.
void GameScene::ApplyTutorialLocks(GUIElement* pressed)
{
    auto* button = dynamic_cast<Button*>(pressed);
    if (button == nullptr)
    {
        return;
    }
    const auto release = [button]
    {
        button->Pressed = false;
        button->Highlighted = false;
    };
    // No button is held while the field shuts its menu: the intro, the win and lose sequences.
    if (TheField == nullptr || !TheField->CanOpenMenu())
    {
        release();
        return;
    }
    // Without a tutorial step nothing is locked, and the press stands.
    const Tutorial* step = Tutorials::CurrentStep();
    if (step == nullptr)
    {
        return;
    }
    // The pressed button is known not to be null here, so a button the scene does not have, whose
    // pointer is null, can never match.
    bool locked = (button == PauseButton && step->LocksPauseButton()) ||
                  (button == AlchemyLogButton && Tutorials::CurrentLocksAlchemyLog()) ||
                  (button == ApplyButton && Tutorials::CurrentLocksApply()) ||
                  (button == CancelButton && step->LocksCancelButton());
    for (const ActionButtonEntry& entry : ActionButtons)
    {
        if (button == entry.Button && step->LocksActionButton(entry.ActionId))
        {
            locked = true;
        }
    }
    if (locked)
    {
        release();
    }
}

// Chooses at most one button to highlight and returns the highlight control's name with a shift
// for it. The first action button that the step leaves unlocked wins; after that comes the log
// button in alchemy, or the apply button in the other modes. An empty name means that nothing is
// highlighted.
void GameScene::GetButtonTutorialHighlight(std::string& name, Engine::Point& offset)
{
    name.clear();
    offset = {};
    const Tutorial* step = Tutorials::CurrentStep();
    const Engine::Point reference = Centre(
        HudRect(GameSceneNames::ActionSlot + std::to_string(GameSceneNames::FirstActionSlot)));
    for (const ActionButtonEntry& entry : ActionButtons)
    {
        // With no step the first action button is taken, so the name can be filled even outside a
        // tutorial.
        if (step == nullptr || !step->LocksActionButton(entry.ActionId))
        {
            name = GameSceneNames::ActionHighlight;
            const Engine::Point toSlot =
                Minus(Centre(HudRect(GameSceneNames::ActionSlot + std::to_string(entry.SlotIndex))),
                      reference);
            const Engine::Point toRing = Minus(Centre(HudRect(name)), reference);
            offset = {toSlot.x + toRing.x, toSlot.y + toRing.y};
            return;
        }
    }
    if (step == nullptr)
    {
        return;
    }
    const bool alchemy = TheLevelDesc.Mode == LevelMode::Alchemy;
    if (!step->LocksAlchemyLogButton() && alchemy)
    {
        name = GameSceneNames::ActionHighlight;
        // The shift carries the highlight's centre onto the button's centre: a button at (300,
        // 900) and a highlight at (200, 900) give (100, 0).
        offset = Minus(Centre(HudRect(GameSceneNames::AlchemyLog)), Centre(HudRect(name)));
    }
    else if (!step->LocksApplyButton() && !alchemy)
    {
        name = GameSceneNames::ApplyHighlight;
        offset = Minus(Centre(HudRect(GameSceneNames::Apply)), Centre(HudRect(name)));
    }
}

// Works out the rects without drawing. While doing so it gathers in clear what must stay bright,
// and dims the rest of the screen at the end. LayoutOffset is left at the bottom anchor.
void GameScene::LayoutTutorialHints(bool fieldPicture, TutorialHints& out)
{
    out = TutorialHints();
    std::vector<Engine::Rect> clear;
    // The field region reaches half the chip scale beyond the field on each side. Without a field
    // it is an empty rect at the origin.
    const float grow = TheField != nullptr ? TheField->GetChipScale() * 0.5f : 0.0f;
    const Engine::Rect field = TheField != nullptr ? TheField->FieldRect : Engine::Rect{};
    out.fieldRegion = {field.x0 - grow, field.y0 - grow, field.x1 + grow, field.y1 + grow};
    LayoutOffset = GameSceneHud::TopAnchor();
    // Must be read before the switch to the bottom anchor below, since HudRect uses the anchor set
    // at the time.
    out.moves = HudRect(GameSceneNames::MovesHighlight);
    // The bottom anchor stays for the highlight, which lies on the bottom mount.
    LayoutOffset = GameSceneHud::BottomAnchor();

    Engine::Point offset;
    GetButtonTutorialHighlight(out.highlight, offset);
    if (!out.highlight.empty())
    {
        out.highlightRect = Moved(HudRect(out.highlight), offset);
        clear.push_back(out.highlightRect);
    }
    // The field stays bright only when there is a picture to lay over it; otherwise its region is
    // dimmed like the rest.
    if (fieldPicture)
    {
        clear.push_back(out.fieldRegion);
    }
    const Tutorial* step = Tutorials::CurrentStep();
    // The moves rect is always filled in, but it is kept bright and drawn only in a step about
    // moves or time.
    out.showsMoves = step != nullptr && step->IsMovesTimeStep();
    if (out.showsMoves)
    {
        clear.push_back(out.moves);
    }
    const Engine::Rect screen{0.0f, 0.0f, Engine::Graphics::ScreenWidth,
                              Engine::Graphics::ScreenHeight};
    out.dimmed = TutorialOverlay::DimRects(screen, clear);
}

void GameScene::DrawTutorialHints()
{
    if (TheField == nullptr)
    {
        return;
    }
    // The field's dim alpha switches the whole overlay: at 0 neither textures nor layout are
    // touched.
    const float alpha = TheField->GetDimAlpha();
    if (alpha <= 0.0f)
    {
        return;
    }
    // The picture is looked up by the tutorial's key. Whether it exists decides both the layout
    // and the drawing, so it has to be fetched before the rects are worked out.
    Engine::Texture* picture =
        Engine::TextureManager::GetTexture(TheField->GetTutorialKey() + "_field.png");
    TutorialHints hints;
    LayoutTutorialHints(picture != nullptr, hints);
    const auto textureOf = [this](const std::string& name)
    {
        const GUIControl* control = FindControl(name);
        return control != nullptr ? control->Texture : nullptr;
    };
    if (!hints.highlight.empty())
    {
        DrawOver(textureOf(hints.highlight), hints.highlightRect);
    }
    if (picture != nullptr)
    {
        DrawOver(picture, hints.fieldRegion);
    }
    if (hints.showsMoves)
    {
        DrawOver(textureOf(GameSceneNames::MovesHighlight), hints.moves);
    }
    // Only these dimming quads fade with alpha; the highlight, field and moves pictures above are
    // drawn in plain white.
    std::vector<Engine::GlyphQuad> quads;
    for (const Engine::Rect& rect : hints.dimmed)
    {
        Engine::GlyphQuad quad;
        quad.rect = rect;
        quad.uv = kFullUV;
        quad.color = Engine::Color{1.0f, 1.0f, 1.0f, alpha};
        quads.push_back(quad);
    }
    DrawTexturedQuads(GameTextures::TileLockedTexture, quads);
}
