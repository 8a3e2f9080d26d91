#pragma once
// The dialog that lists the alchemy reactions found so far, element + element = result, in the
// order of discovery, in a list that scrolls by dragging. It opens over the game scene and goes
// back to it.

#include "game/shell/BaseScene.h"

#include <cstddef>

class AlchemyLogControl;

// The names the dialog looks up.
namespace AlchemyLogNames
{
inline constexpr const char* Layout = "alchemylog.desc";
inline constexpr const char* ScrollLayout = "scroll.desc";
inline constexpr const char* Skeleton = "scene_alchemylog";
inline constexpr const char* Clip = "rect_clip";
inline constexpr const char* Row = "rect_row";
inline constexpr const char* Element1 = "rect_element1";
inline constexpr const char* Element2 = "rect_element2";
inline constexpr const char* ElementFinal = "rect_element_final";
inline constexpr const char* Plus = "plus";
inline constexpr const char* Equal = "equal";
inline constexpr const char* Header = "rect_header";
inline constexpr const char* SceneBorder = "rect_scene_border";
inline constexpr const char* MountMedium = "cmn_mount_medium";
inline constexpr const char* MountRibbon = "cmn_mount_ribbon";
inline constexpr const char* Close = "cmn_button_close";
inline constexpr const char* CloseHl = "cmn_button_close_hl";
inline constexpr const char* LowerClipBorderRect = "rect_lower_clip_border";
inline constexpr const char* LowerClipBorder = "sc_lower_clip_border";
inline constexpr const char* ScrollLineRect = "rect_scroll_line";
inline constexpr const char* ScrollLine = "sc_scroll_line";
inline constexpr const char* ScrollTop = "rect_scroll";
inline constexpr const char* ScrollBottom = "rect_scroll_bottom";
inline constexpr const char* ScrollThumb = "sc_scroll";
inline constexpr const char* HeaderText = "alchemy_log";
} // namespace AlchemyLogNames

class AlchemyLogScene : public BaseScene
{
public:
    AlchemyLogScene();

    // Forgets the close button and the list; the GUI registry deletes them.
    void DestroyControls() override;
    void Draw(const float* tint) override;
    // The close button, then a release outside the frame, go back to the game scene.
    void OnTouchUp(float x, float y) override;
    // The close button made once and placed on every call; the list made and filled once, and
    // only given the new rects afterwards.
    void CreateControls() override;
    // Back to the parent, which is shown again; Escape comes here as well.
    bool OnBack() override;

    // The layout's row template moved to the row's place, drawn while it shows in the list.
    void DrawRow(size_t index);

    // Owned by the GUI registry.
    AlchemyLogControl* List = nullptr;

private:
    void DrawScrollBar();
};

AlchemyLogScene& TheAlchemyLogScene();
