/*
 * Draws the dialog around a scrolling list and turns each of the list's rows into pictures, labels
 * and signs. The layout holds a single row template; a row is drawn by shifting that template's
 * rects by the distance between it and the row's Position, which the list control works out in its
 * Update. The control belongs to the GUI registry, and List is only a borrowed pointer that is set
 * on creation and cleared in ForgetButtons, so the drawing code checks it for null.
 */
#include "game/play/AlchemyLogScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLogControl.h"
#include "game/play/AlchemyLogNames.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"

#include <memory>

namespace Names = AlchemyLogNames;
namespace Dialog = DialogNames;

namespace
{

bool Within(float value, float low, float high)
{
    return value >= low && value <= high;
}

} // namespace

AlchemyLogScene::AlchemyLogScene() : DialogScene(SceneId::AlchemyLog, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("alchemylog");
    DescNames.push_back("scroll");
    LayoutName = Names::Skeleton;
}

void AlchemyLogScene::LayOutButtons(bool create)
{
    if (create)
    {
        CloseButton = CreateButton(ControlId::Close, Dialog::Close, Dialog::CloseHl, "", {});
    }
    PlaceButton(CloseButton, Dialog::Close, Dialog::CloseHl, {});

    const Engine::Rect list = GetControlRect(Names::Clip);
    const Engine::Rect row = GetControlRect(Names::Row);
    // A repeated layout only passes on the new rects, which keeps the rows and the scroll offset.
    // Making the control again would register a second one.
    if (!create && List != nullptr)
    {
        List->SetRect(list, row);
        return;
    }
    auto control = std::make_unique<AlchemyLogControl>(this, list, row);
    // The raw pointer has to be taken before the move, which leaves control empty.
    List = control.get();
    GUIButtonManager::Register(std::move(control));
    List->Rebuild();
}

void AlchemyLogScene::ForgetButtons()
{
    List = nullptr;
}

void AlchemyLogScene::Draw(const float*)
{
    DrawControl(Dialog::MountMedium);

    // The rows only inside the list; the scissor as it was afterwards.
    Engine::Graphics::PushScissor(GetControlRect(Names::Clip));
    const size_t rows = List != nullptr ? List->Rows.size() : 0;
    for (size_t i = 0; i < rows; ++i)
    {
        DrawRow(i);
    }
    Engine::Graphics::PopScissor();

    // Drawn after the scissor is popped, so the line and the thumb are not cut off by the list's
    // rect.
    if (List != nullptr && List->Overflows())
    {
        DrawScrollBar();
    }
    // After the rows, so that the ribbon and the header text lie over them.
    DrawControl(Dialog::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get(Names::HeaderText), Dialog::Header, true, true);
    GUIButtonManager::DrawSceneControls(this, 0);
}

void AlchemyLogScene::DrawScrollBar()
{
    DrawControlColored(Names::LowerClipBorder, Names::LowerClipBorderRect);
    DrawControlColored(Names::ScrollLine, Names::ScrollLineRect);
    const Engine::Point top = SceneRects::Centre(GetControlRect(Names::ScrollTop));
    const Engine::Point bottom = SceneRects::Centre(GetControlRect(Names::ScrollBottom));
    const float t = List->ScrollBarPosition;
    // The thumb's layout place is the top, and the offset is a share of the way to the bottom:
    // with centres at y 100 and 500, a position of 0.25 moves it by 100.
    DrawControlOffset(Names::ScrollThumb, {(bottom.x - top.x) * t, (bottom.y - top.y) * t});
}

void AlchemyLogScene::DrawRow(size_t index)
{
    if (List == nullptr || index >= List->Rows.size())
    {
        return;
    }
    AlchemyLogRow& row = List->Rows[index];
    const Engine::Rect templ = GetControlRect(Names::Row);
    // One offset serves the whole row: with the template at y0 200 and the row at 260, the
    // elements and both signs all move down by 60.
    const Engine::Point offset{row.Position.x - templ.x0, row.Position.y - templ.y0};
    const Engine::Rect moved = SceneRects::Moved(templ, offset);
    const Engine::Rect clip = GetControlRect(Names::Clip);
    const bool across = Within(SceneRects::Centre(moved).x, clip.x0, clip.x1);
    // One horizontal edge inside the list is enough, so a row that is half scrolled out is still
    // drawn and the scissor in Draw trims it.
    const bool upright = Within(moved.y0, clip.y0, clip.y1) || Within(moved.y1, clip.y0, clip.y1);
    if (!across || !upright)
    {
        return;
    }
    const std::pair<const char*, AlchemyElement*> pieces[] = {
        {Names::Element1, row.A.get()},
        {Names::Element2, row.B.get()},
        {Names::ElementFinal, row.R.get()},
    };
    for (const auto& [slot, piece] : pieces)
    {
        if (piece == nullptr || piece->Element == nullptr)
        {
            continue;
        }
        const Engine::Rect rect = SceneRects::Moved(GetControlRect(slot), offset);
        // White unless the layout animation supplies the slot's own colour, which then tints both
        // the picture and the label.
        Engine::Color colour = Engine::ColorWhite;
        if (LayoutAnimation != nullptr)
        {
            LayoutAnimation->GetSlotColor(colour, slot);
        }
        Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        if (Engine::Texture* picture = GameAnimations::GetElementTexture(
                AlchemyData::GetElementName(piece->Element->Id), uv))
        {
            Engine::Graphics::BindTexture(picture);
            Engine::Graphics::DrawRect(SceneRects::Centre(rect), SceneRects::Size(rect), uv,
                                       colour);
        }
        // Outside the texture test, so the label appears even when the element has no picture.
        piece->DrawLabelIn(rect, colour, false, false);
    }
    DrawControlOffset(Names::Plus, offset);
    DrawControlOffset(Names::Equal, offset);
}

// Built on the first call and shared by all later ones.
AlchemyLogScene& TheAlchemyLogScene()
{
    static AlchemyLogScene scene;
    return scene;
}
