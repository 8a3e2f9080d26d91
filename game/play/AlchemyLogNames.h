#pragma once
// The names the alchemy log looks up by a fixed name: its layouts, its controls, its skeleton and
// its header text. The dialogs' list of names (game/dialogs/DialogNames.h) holds them too, so the
// content builder checks them with the dialogs'.

#include "game/scenes/DialogNameList.h"

namespace AlchemyLogNames
{

inline constexpr const char* Layout = "alchemylog.desc";
// The list's scroll line, thumb and lower fade.
inline constexpr const char* ScrollLayout = "scroll.desc";
inline constexpr const char* Skeleton = "scene_alchemylog";
inline constexpr const char* Clip = "rect_clip";
inline constexpr const char* Row = "rect_row";
inline constexpr const char* Element1 = "rect_element1";
inline constexpr const char* Element2 = "rect_element2";
inline constexpr const char* ElementFinal = "rect_element_final";
inline constexpr const char* Plus = "plus";
inline constexpr const char* Equal = "equal";
inline constexpr const char* LowerClipBorderRect = "rect_lower_clip_border";
inline constexpr const char* LowerClipBorder = "sc_lower_clip_border";
inline constexpr const char* ScrollLineRect = "rect_scroll_line";
inline constexpr const char* ScrollLine = "sc_scroll_line";
inline constexpr const char* ScrollTop = "rect_scroll";
inline constexpr const char* ScrollBottom = "rect_scroll_bottom";
inline constexpr const char* ScrollThumb = "sc_scroll";
// In the alchemy texts, which the alchemy check looks at.
inline constexpr const char* HeaderText = "alchemy_log";

inline constexpr DialogControl Controls[] = {
    {DialogNames::Common, DialogNames::MountMedium, true},
    {DialogNames::Common, DialogNames::MountRibbon, true},
    {DialogNames::Common, DialogNames::Close, true},
    {DialogNames::Common, DialogNames::CloseHl, true},
    {Layout, DialogNames::Header, true},
    {Layout, Clip, true},
    {Layout, Row, true},
    {Layout, Element1, true},
    {Layout, Element2, true},
    {Layout, ElementFinal, true},
    {Layout, Plus, true},
    {Layout, Equal, true},
    {Layout, DialogNames::SceneBorder, true},
    {ScrollLayout, LowerClipBorderRect, true},
    {ScrollLayout, ScrollLineRect, true},
    {ScrollLayout, ScrollTop, true},
    {ScrollLayout, ScrollBottom, true},
    {ScrollLayout, ScrollThumb, true},
    {ScrollLayout, LowerClipBorder, false},
    {ScrollLayout, ScrollLine, false},
};

} // namespace AlchemyLogNames
