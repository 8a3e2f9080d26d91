#pragma once
// The controls of the game scene's alchemy panel layout, read by the game scene and checked by
// the content builder.

namespace AlchemyPanelNames
{
inline constexpr const char* Layout = "alchemy.desc";
inline constexpr const char* Field = "rect_al_field";
// Followed by 1, 2, ... for the spots.
inline constexpr const char* SpotPrefix = "rect_al_element";
inline constexpr const char* CentreArea = "rect_al_element_center";
inline constexpr const char* SpotCentre = "rect_al_spot_center";
inline constexpr const char* Label = "rect_alchemy_text";
inline constexpr const char* Panel = "alchemy_circle";
// The task intro's slot that base elements leave from.
inline constexpr const char* StartReactionSlot = "rect_start_reaction";
} // namespace AlchemyPanelNames
