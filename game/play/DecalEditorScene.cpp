/*
 * Shows a level without play and turns pointer and key input into changes of its decals and
 * gradient. A press picks either a palette slot or a decal of the level, never both; moving then
 * carries the preview or the decal, and releasing a held slot adds a new decal. Edits go straight
 * into TheLevelDesc, so they show at once and saving needs no copying back. The palette and
 * gradient lists are rebuilt on every Enter, and their cells are found through layout rects
 * shifted by ViewOffset.
 */
#include "game/play/DecalEditorScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/Tutorials.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace
{

constexpr const char* kHelpLine = "Q/A - scale, W/S - z-order, F - flip, DEL - delete";
constexpr const char* kCentreCell = "rect_de_decal3";
constexpr Engine::Color kCellFill{1.0f, 1.0f, 1.0f, 0.4f};
constexpr Engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};

// Corners may come in either order, hence the min and max. Points on the edge count as inside.
bool Inside(const Engine::Rect& r, Engine::Point p)
{
    return p.x >= std::min(r.x0, r.x1) && p.x <= std::max(r.x0, r.x1) &&
           p.y >= std::min(r.y0, r.y1) && p.y <= std::max(r.y0, r.y1);
}

// Brings any index into 0 to count - 1. The C++ remainder keeps the sign of the value, so count is
// added before the second remainder: -1 of 5 gives -1, then 4, then 4. A count of zero gives 0,
// which is no valid index into an empty list, so callers that index must rule that out first.
int Wrapped(int value, int count)
{
    return count > 0 ? ((value % count) + count) % count : 0;
}

void FillCell(const Engine::Rect& cell, Engine::Texture* texture, const Engine::Color& colour)
{
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawRect(SceneRects::Centre(cell), SceneRects::Size(cell), kFullUV, colour);
}

void Outline(const Engine::Rect& r, float lineWidth)
{
    Engine::Graphics::BindTexture(nullptr);
    Engine::Graphics::DrawRectOutline(lineWidth / 2.0f, {r.x0, r.y0}, {r.x1, r.y1}, kBlack);
}

// Width over height as the palette fits a picture: a loose picture's allocated size, an atlas
// sprite's share of its page.
float PaletteAspect(const Engine::Texture& texture)
{
    float width = static_cast<float>(texture.allocatedWidth);
    float height = static_cast<float>(texture.allocatedHeight);
    if (texture.atlas != nullptr && texture.atlas->page != nullptr)
    {
        // The sprite's size is its share of the page: 0.25 by 0.5 of a 1024 by 512 page is 256 by
        // 256, an aspect of 1. Using the shares alone would give 0.5.
        width = static_cast<float>(texture.atlas->page->allocatedWidth) * texture.uvScaleX;
        height = static_cast<float>(texture.atlas->page->allocatedHeight) * texture.uvScaleY;
    }
    // An unknown size counts as square; a zero side would otherwise give an aspect of zero or
    // infinity and a palette picture with no extent.
    return width > 0.0f && height > 0.0f ? width / height : 1.0f;
}

} // namespace

DecalEditorScene::DecalEditorScene()
{
    DescNames.push_back(kLayout);
}

DecalEditorScene& TheDecalEditorScene()
{
    // Built on the first call and kept until the program ends, so PaletteStart and ViewOffset
    // survive leaving and entering again.
    static DecalEditorScene scene;
    return scene;
}

// ---- Lifecycle ----

void DecalEditorScene::Enter()
{
    GameScene::Enter();
    // The editor runs no tutorial: no steps, no current step, no running tutorial level.
    Tutorials::Reset();
    // Both are indexes from the last visit; the decal index could otherwise point at an unrelated
    // decal of the new level.
    PressedSlot = -1;
    SelectedDecal = -1;
    // Picture sizes are worked out here from the current CellSize and first palette cell. If
    // either changes later, the palette keeps the old sizes until it is built again.
    BuildPalette();
    LoadGradients();
}

// The pointers have to be cleared: CreateControls builds a button only where its pointer is null,
// and OnTouchUp compares the clicked element with them.
void DecalEditorScene::Leave(bool returningToParent)
{
    GameScene::Leave(returningToParent);
    // The registry deleted them with every other element.
    SaveButton = nullptr;
    PaletteLeftButton = nullptr;
    PaletteRightButton = nullptr;
    GradientLeftButton = nullptr;
    GradientRightButton = nullptr;
}

void DecalEditorScene::Update()
{
    // No level-over decision: the level is only shown.
    UpdateHud();
}

void DecalEditorScene::Draw(const float* tint)
{
    // The game goes first so that the palettes and texts lie over it; the tint reaches only the
    // game scene.
    GameScene::Draw(tint);
    DrawPalette();
    DrawGradients();
    DrawTexts();
}

void DecalEditorScene::DrawTexts() const
{
    Engine::FontManager::SetColor(0, Engine::ColorWhite);
    Engine::Font* font = Engine::FontManager::Current();
    if (font == nullptr || font->LineHeight <= 0.0f)
    {
        return;
    }
    const float scale = CellSize * 0.4f / font->LineHeight;
    if (!(scale > 0.0f))
    {
        return;
    }
    const float x = CellSize / 4.0f;
    // The help line is centred on its height so that it stays on the screen; the name hangs
    // from the top edge.
    font->DrawText(Engine::StringToWide(kHelpLine),
                   {x, Engine::Graphics::ScreenHeight - CellSize / 4.0f}, scale, scale, false, true,
                   false);
    font->DrawText(Engine::StringToWide(LevelId::ToName(CurrentLevelId)), {x, 0.0f}, scale, scale,
                   false, false, false);
}

void DecalEditorScene::Layout(bool skipBind)
{
    // Calls BaseScene directly, so a Layout of GameScene does not run. The controls are then
    // offset by the centre of the third palette cell, the middle one of five; without that control
    // they stay where they are.
    BaseScene::Layout(skipBind);
    if (const GUIControl* centre = FindControl(kCentreCell))
    {
        OffsetControls(SceneRects::Centre(centre->Rect));
    }
}

bool DecalEditorScene::DialogOverEditor() const
{
    const BaseScene* current = SceneManager::CurrentScene;
    if (current == nullptr || current == this || current->Parent == nullptr)
    {
        return false;
    }
    // Looks two levels up, so a dialog opened from a dialog over the editor counts too, but
    // nothing deeper does.
    return current->Parent == this || current->Parent->Parent == this;
}

void DecalEditorScene::CreateControls()
{
    GameScene::CreateControls();
    if (DialogOverEditor())
    {
        return;
    }
    // The editor's controls come from their static rects, moved by the view offset.
    Engine::SpineAnimation* layout = LayoutAnimation;
    // Set to null while the buttons are created and placed, and put back at the end. A return
    // added in between would leave the scene without its layout animation.
    LayoutAnimation = nullptr;
    const struct
    {
        // A reference to the scene's own pointer, so assigning through a table entry sets the
        // member, although the table is const.
        Button*& button;
        const char* normal;
        const char* pressed;
        const char* textures;
    } buttons[] = {
        {SaveButton, "de_save", "de_save_hl", nullptr},
        {PaletteLeftButton, "de_scroll_left", "de_scroll_left", nullptr},
        {PaletteRightButton, "de_scroll_right", "de_scroll_right", nullptr},
        {GradientLeftButton, "rect_de_gr_scroll_left", "rect_de_gr_scroll_left", "de_scroll_left"},
        {GradientRightButton, "rect_de_gr_scroll_right", "rect_de_gr_scroll_right",
         "de_scroll_right"},
    };
    for (const auto& entry : buttons)
    {
        // Only the first call creates the button; later calls just place it again, which is how it
        // takes up a changed ViewOffset.
        if (entry.button == nullptr)
        {
            entry.button =
                CreateButton(ControlId::Temp, entry.normal, entry.pressed, "", ViewOffset);
            // The gradient arrows have rects of their own but borrow the pictures of the palette
            // arrows.
            if (entry.textures != nullptr)
            {
                SetButtonTextures(entry.button, entry.textures, entry.textures);
            }
        }
        PlaceButton(entry.button, entry.normal, entry.pressed, ViewOffset);
    }
    LayoutAnimation = layout;
}

// ---- Input ----

void DecalEditorScene::OnTouchDown(float x, float y)
{
    // Buttons take the press first, then the palette, and only then the level's decals, so a decal
    // lying under a palette picture is not grabbed by mistake.
    if (GUIButtonManager::Press(x, y) != nullptr)
    {
        return;
    }
    LastTouch = {x, y};
    HitTestPalette(LastTouch);
    HitTestGradients(LastTouch);
    if (PressedSlot == -1)
    {
        SelectDecalAt(LastTouch);
    }
}

void DecalEditorScene::OnTouchMove(float x, float y)
{
    if (GUIButtonManager::Move(x, y) != nullptr)
    {
        return;
    }
    if (x == LastTouch.x && y == LastTouch.y)
    {
        return;
    }
    LastTouch = {x, y};
    // While a palette slot is held there is no selected decal and this does nothing; the preview
    // follows through LastTouch alone.
    DragSelectedDecal(LastTouch);
}

void DecalEditorScene::OnTouchUp(float x, float y)
{
    const GUIElement* clicked = GUIButtonManager::Release(x, y);
    const int decals = static_cast<int>(GameTextures::FieldDecalTextures.size());
    const int gradients = static_cast<int>(GradientTextures.size());
    // The null test is needed in each branch: the button pointers can be null as well, and a
    // release over no button would then match one of them.
    if (clicked != nullptr && clicked == PauseButton)
    {
        OnBack();
    }
    else if (clicked != nullptr && clicked == SaveButton)
    {
        SaveDecals();
    }
    else if (clicked != nullptr && clicked == PaletteLeftButton)
    {
        PaletteStart = Wrapped(PaletteStart - 1, decals);
    }
    else if (clicked != nullptr && clicked == PaletteRightButton)
    {
        PaletteStart = Wrapped(PaletteStart + 1, decals);
    }
    else if (clicked != nullptr && clicked == GradientLeftButton)
    {
        GradientStart = Wrapped(GradientStart - 1, gradients);
    }
    else if (clicked != nullptr && clicked == GradientRightButton)
    {
        GradientStart = Wrapped(GradientStart + 1, gradients);
    }
    // Must run before the slot is cleared, since it reads PressedSlot. After a button press no
    // slot is held and nothing is dropped.
    DropNewDecal({x, y});
    PressedSlot = -1;
}

void DecalEditorScene::OnKeyDown(int key)
{
    switch (static_cast<uint32_t>(key))
    {
    case Engine::VKey::Left:
        // Palette and gradient cells add the offset each time they are asked for and so move at
        // once; the buttons move when CreateControls places them.
        ViewOffset.x -= kViewStep;
        break;
    case Engine::VKey::Up:
        ViewOffset.y -= kViewStep;
        break;
    case Engine::VKey::Right:
        ViewOffset.x += kViewStep;
        break;
    case Engine::VKey::Down:
        ViewOffset.y += kViewStep;
        break;
    case Engine::VKey::Delete:
        if (HasSelection())
        {
            TheLevelDesc.DeleteDecal(static_cast<size_t>(SelectedDecal));
            // The decals behind the deleted one move down by one, so the old index would now
            // select its neighbour.
            SelectedDecal = -1;
        }
        break;
    case 'Q':
        ScaleSelectedDecal(kScaleStep);
        break;
    case 'A':
        ScaleSelectedDecal(-kScaleStep);
        break;
    case 'F':
        if (HasSelection())
        {
            Decal& decal = TheLevelDesc.Decals[static_cast<size_t>(SelectedDecal)];
            decal.FlipX = !decal.FlipX;
        }
        break;
    case 'W':
        MoveInZOrder(1);
        break;
    case 'S':
        MoveInZOrder(-1);
        break;
    default:
        break;
    }
}

// ---- The decal palette ----

Engine::Point DecalEditorScene::ReferencePoint() const
{
    // Decal positions are kept in cells from this point. Without a field the middle of the screen
    // serves as the origin.
    if (TheField != nullptr)
    {
        return SceneRects::Centre(TheField->FieldRect);
    }
    return {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f};
}

Engine::Rect DecalEditorScene::PaletteCell(int index) const
{
    return SceneRects::Moved(
        GetControlRectIn("rect_de_decal" + std::to_string(index + 1), nullptr, {}), ViewOffset);
}

Engine::Rect DecalEditorScene::GradientCell(int index) const
{
    return SceneRects::Moved(
        GetControlRectIn("rect_de_gradient" + std::to_string(index + 1), nullptr, {}), ViewOffset);
}

void DecalEditorScene::ClearPaletteItems()
{
    Palette.clear();
}

void DecalEditorScene::BuildPalette()
{
    ClearPaletteItems();
    // Stands in for a cell size not yet known, to avoid a division by zero.
    const float cell = CellSize > 0.0f ? CellSize : 1.0f;
    // The width of a palette cell measured in board cells: 128 pixels with a CellSize of 64 gives
    // 2.
    const float c = std::fabs(SceneRects::Size(PaletteCell(0)).x) / cell;
    for (Engine::Texture* texture : GameTextures::FieldDecalTextures)
    {
        // Bound so that its size is known.
        Engine::Graphics::BindTexture(texture);
        Decal record;
        record.Name = texture->name;
        record.Texture = GameTextures::FindDecalPrefix(record.Name);
        const float a = PaletteAspect(*texture);
        // The longer side fills the cell and the shorter follows the aspect. With c = 2, an aspect
        // of 2 gives 2 by 1 and an aspect of 0.5 gives 1 by 2.
        record.Scale = a > 1.0f ? Engine::Point{c, c / a} : Engine::Point{c * a, c};
        // Records keep the order of FieldDecalTextures; InitNewDecal relies on this when it looks
        // up the held picture by the same index.
        Palette.push_back(record);
    }
}

Decal* DecalEditorScene::ShownRecord(int index)
{
    if (Palette.empty())
    {
        return nullptr;
    }
    // With fewer pictures than cells a record serves several cells: of 3 pictures, cell 3 shows
    // the same one as cell 0. The returned record is placed for this cell only until the next
    // call, so use it at once.
    Decal& record = Palette[static_cast<size_t>(
        Wrapped(PaletteStart + index, static_cast<int>(Palette.size())))];
    // Clears the record's own offset so that it lands exactly on the centre of the cell.
    record.Pos = {0.0f, 0.0f};
    record.PlaceAround(SceneRects::Centre(PaletteCell(index)));
    return &record;
}

Engine::Rect DecalEditorScene::PickSquare(const Decal& record)
{
    const Engine::Point centre = SceneRects::Centre(record.ScreenRect);
    const Engine::Point size = SceneRects::Size(record.ScreenRect);
    const float half = std::max(std::fabs(size.x), std::fabs(size.y)) / 2.0f;
    return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

void DecalEditorScene::DrawPalette()
{
    if (Palette.empty())
    {
        return;
    }
    for (int i = 0; i < kPaletteCells; ++i)
    {
        FillCell(PaletteCell(i), nullptr, kCellFill);
        ShownRecord(i)->Draw();
    }
    if (PressedSlot != -1)
    {
        Outline(PickSquare(*ShownRecord(PressedSlot)), 2.0f);
        // The drag preview under the pointer.
        Decal preview;
        // Set up by the same function as the dropped decal, so the preview has the picture and
        // size the new decal will get.
        InitNewDecal(preview);
        preview.Draw();
    }
    if (HasSelection())
    {
        Outline(TheLevelDesc.Decals[static_cast<size_t>(SelectedDecal)].ScreenRect, 1.0f);
    }
}

void DecalEditorScene::HitTestPalette(Engine::Point point)
{
    PressedSlot = -1;
    // Cells beyond the number of pictures only repeat earlier ones and cannot be picked: with 3
    // pictures, cells 0 to 2 respond.
    const int shown = std::min(static_cast<int>(Palette.size()), kPaletteCells);
    for (int i = 0; i < shown; ++i)
    {
        if (Inside(PickSquare(*ShownRecord(i)), point))
        {
            PressedSlot = i;
            // Dropping the selection keeps the following moves from dragging the previously
            // selected decal along.
            SelectedDecal = -1;
            return;
        }
    }
}

void DecalEditorScene::InitNewDecal(Decal& decal) const
{
    const auto& textures = GameTextures::FieldDecalTextures;
    if (textures.empty())
    {
        return;
    }
    // Slot 2 with PaletteStart 4 and 5 pictures gives 6, wrapped to picture 1. The size comes from
    // the picture itself, not from the fitted palette scale: 512 by 128 pixels becomes 2 by 0.5
    // cells.
    const Engine::Texture* texture = textures[static_cast<size_t>(
        Wrapped(PressedSlot + PaletteStart, static_cast<int>(textures.size())))];
    // An atlas sprite has its size on the page once the page is loaded (the palette binds it).
    decal.Place(texture->name, LastTouch, ReferencePoint(),
                {static_cast<float>(texture->imageWidth) / kPixelsPerCell,
                 static_cast<float>(texture->imageHeight) / kPixelsPerCell});
}

void DecalEditorScene::DropNewDecal(Engine::Point point)
{
    // A level holds no more decorations than its file gives back.
    if (PressedSlot == -1 || GameTextures::FieldDecalTextures.empty() ||
        TheLevelDesc.Decals.size() >= LevelDesc::kMaxDecals)
    {
        return;
    }
    const int shown = std::min(static_cast<int>(Palette.size()), kPaletteCells);
    for (int i = 0; i < shown; ++i)
    {
        // Releasing over a palette picture cancels the drop, so a plain click on the palette adds
        // nothing.
        if (Inside(PickSquare(*ShownRecord(i)), point))
        {
            return;
        }
    }
    // Appended, so it lies on top.
    Decal decal;
    InitNewDecal(decal);
    TheLevelDesc.Decals.push_back(decal);
}

// ---- The level's decals ----

bool DecalEditorScene::HasSelection() const
{
    // The upper bound is checked too, because the index is kept apart from the list and could
    // outlast a decal.
    return SelectedDecal >= 0 && static_cast<size_t>(SelectedDecal) < TheLevelDesc.Decals.size();
}

void DecalEditorScene::SelectDecalAt(Engine::Point point)
{
    SelectedDecal = -1;
    const auto& decals = TheLevelDesc.Decals;
    // From the topmost down; a transparent part lets the point through to the decal below.
    for (size_t i = decals.size(); i-- > 0;)
    {
        const Decal& decal = decals[i];
        // The rect test comes before the picture's own hit test and spares it for decals
        // elsewhere. A decal without a texture cannot be selected.
        if (decal.Texture != nullptr && Inside(decal.ScreenRect, point) &&
            decal.Texture->HitTest(decal.ScreenRect, kFullUV, point))
        {
            SelectedDecal = static_cast<int>(i);
            PressedSlot = -1;
            const Engine::Point centre = SceneRects::Centre(decal.ScreenRect);
            // Remembers where the decal was gripped so that its centre does not jump to the
            // pointer. Pressing at (110, 95) on a decal centred at (100, 100) stores (-10, 5),
            // which DragSelectedDecal adds to every later point.
            GrabOffset = {centre.x - point.x, centre.y - point.y};
            return;
        }
    }
}

void DecalEditorScene::DragSelectedDecal(Engine::Point point)
{
    if (!HasSelection())
    {
        return;
    }
    Decal& decal = TheLevelDesc.Decals[static_cast<size_t>(SelectedDecal)];
    decal.Place(decal.Name, {point.x + GrabOffset.x, point.y + GrabOffset.y}, ReferencePoint(),
                decal.Scale);
}

void DecalEditorScene::ScaleSelectedDecal(float step)
{
    if (!HasSelection())
    {
        return;
    }
    Decal& decal = TheLevelDesc.Decals[static_cast<size_t>(SelectedDecal)];
    // The step changes the width, never below kMinWidth, and the height follows in proportion: 1.0
    // by 0.5 with a step of 0.05 becomes 1.05 by 0.525.
    const float width = std::max(decal.Scale.x + step, kMinWidth);
    // A decal read with no width keeps its height rather than dividing by zero.
    const float height =
        decal.Scale.x > 0.0f ? decal.Scale.y * width / decal.Scale.x : decal.Scale.y;
    const Engine::Point reference = ReferencePoint();
    // Place wants a centre on the screen while Pos is in cells, so it is converted back first and
    // the decal grows about its own centre. A reference of 400, a Pos of 1.5 and cells of 64 give
    // 496.
    const Engine::Point centre{reference.x + decal.Pos.x * CellSize,
                               reference.y + decal.Pos.y * CellSize};
    decal.Place(decal.Name, centre, reference, {width, height});
}

void DecalEditorScene::MoveInZOrder(int step)
{
    if (!HasSelection())
    {
        return;
    }
    auto& decals = TheLevelDesc.Decals;
    const int n = static_cast<int>(decals.size());
    // Wraps at both ends: with 4 decals, moving the topmost, 3, up gives 8 and then 0. It trades
    // places with the bottom one, and the decals between keep theirs.
    const int other = Wrapped(SelectedDecal + step + n, n);
    std::swap(decals[static_cast<size_t>(SelectedDecal)], decals[static_cast<size_t>(other)]);
    // The selection follows the decal, so pressing the key again moves the same one further.
    SelectedDecal = other;
}

// ---- The gradients ----

void DecalEditorScene::LoadGradients()
{
    GradientTextures.clear();
    for (const std::string& name : GameTextures::FieldGradients)
    {
        GradientTextures.push_back(Engine::TextureManager::GetTexture(name));
    }
    // The level's gradient is found by comparing texture pointers, not names.
    const auto current =
        std::find(GradientTextures.begin(), GradientTextures.end(), TheLevelDesc.GradientTexture);
    if (current != GradientTextures.end())
    {
        ChosenGradient = static_cast<int>(current - GradientTextures.begin());
    }
    GradientStart = 0;
}

void DecalEditorScene::DrawGradients()
{
    const int count = static_cast<int>(GradientTextures.size());
    for (int i = 0; i < kGradientCells; ++i)
    {
        const Engine::Rect cell = GradientCell(i);
        FillCell(cell, nullptr, kCellFill);
        // Without gradients the empty cells are still drawn; the check also keeps the wrapped
        // index below from reaching into an empty list.
        if (count == 0)
        {
            continue;
        }
        const int shown = Wrapped(GradientStart + i, count);
        FillCell(cell, GradientTextures[static_cast<size_t>(shown)], Engine::ColorWhite);
        // Compared by the index in the whole list, so the frame scrolls along with its gradient.
        if (shown == ChosenGradient)
        {
            Outline(cell, 2.0f);
        }
    }
}

void DecalEditorScene::HitTestGradients(Engine::Point point)
{
    const int count = static_cast<int>(GradientTextures.size());
    for (int i = 0; i < std::min(count, kGradientCells); ++i)
    {
        if (Inside(GradientCell(i), point))
        {
            // Stored as an index into the whole list, so later scrolling does not change the
            // choice. The level gets the gradient at once, without waiting for the release.
            ChosenGradient = Wrapped(GradientStart + i, count);
            TheLevelDesc.SetGradient(GradientTextures[static_cast<size_t>(ChosenGradient)]);
        }
    }
}

void DecalEditorScene::SaveDecals()
{
    const std::string name = LevelId::ToName(CurrentLevelId) + ".lvl";
    // A failed save only leaves a line in the log; the editor goes on, and Save can be pressed
    // again.
    if (!TheLevelDesc.SaveDecals(name))
    {
        Engine::Log("Decal editor: %s_d could not be saved\n", name.c_str());
    }
}
