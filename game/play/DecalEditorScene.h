#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/Decal.h"
#include "game/play/GameScene.h"

#include <array>
#include <vector>

namespace Engine
{
class Texture;
}

class Button;

// The developer tool that places decals on a level: the level runs in the game scene without
// play, a palette of the field decal pictures and one of the field gradients lie over it, and
// decals are dragged onto the level, selected, moved, scaled, flipped, reordered, deleted and
// saved into the level's decoration file. No scene switches to it.
class DecalEditorScene : public GameScene
{
public:
    static constexpr int kPaletteCells = 5;
    static constexpr int kGradientCells = 3;
    // Arrow keys move the editor's controls by this many pixels.
    static constexpr float kViewStep = 20.0f;
    static constexpr float kScaleStep = 0.05f;
    static constexpr float kMinWidth = 0.1f;
    // A picture this many pixels wide is one cell wide.
    static constexpr float kPixelsPerCell = 256.0f;
    // The editor's own layout file and every control of it the editor reads.
    static constexpr const char* kLayout = "decaleditor";
    static constexpr std::array<const char*, 14> kControls = {
        "rect_de_decal1",
        "rect_de_decal2",
        "rect_de_decal3",
        "rect_de_decal4",
        "rect_de_decal5",
        "rect_de_gradient1",
        "rect_de_gradient2",
        "rect_de_gradient3",
        "de_save",
        "de_save_hl",
        "de_scroll_left",
        "de_scroll_right",
        "rect_de_gr_scroll_left",
        "rect_de_gr_scroll_right",
    };

    DecalEditorScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void OnKeyDown(int key) override;
    void Layout(bool skipBind) override;
    void CreateControls() override;

    void BuildPalette();
    void ClearPaletteItems();
    void DrawPalette();
    void HitTestPalette(Engine::Point point);
    void InitNewDecal(Decal& decal) const;
    void DropNewDecal(Engine::Point point);
    void SelectDecalAt(Engine::Point point);
    void DragSelectedDecal(Engine::Point point);
    void ScaleSelectedDecal(float step);
    void MoveInZOrder(int step);
    void LoadGradients();
    void DrawGradients();
    void HitTestGradients(Engine::Point point);
    void SaveDecals();

    // The point every decal is placed from: the centre of the play field.
    Engine::Point ReferencePoint() const;
    // Palette cell i (from 0), or gradient cell i, moved by the view offset.
    Engine::Rect PaletteCell(int index) const;
    Engine::Rect GradientCell(int index) const;
    // The palette record shown in cell i, placed at the cell's centre; null with no palette.
    Decal* ShownRecord(int index);
    // The square of side max(width, height) about a record's centre, where it is picked up.
    static Engine::Rect PickSquare(const Decal& record);

    Button* SaveButton = nullptr;
    Button* PaletteLeftButton = nullptr;
    Button* PaletteRightButton = nullptr;
    Button* GradientLeftButton = nullptr;
    Button* GradientRightButton = nullptr;
    std::vector<Decal> Palette;
    Engine::Point ViewOffset;
    int PaletteStart = 0;
    int PressedSlot = -1;
    int SelectedDecal = -1;
    Engine::Point GrabOffset;
    Engine::Point LastTouch;
    std::vector<Engine::Texture*> GradientTextures;
    int GradientStart = 0;
    int ChosenGradient = 0;

private:
    bool HasSelection() const;
    bool DialogOverEditor() const;
    void DrawTexts() const;
};

DecalEditorScene& TheDecalEditorScene();
