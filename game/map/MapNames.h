#pragma once
// The names the map looks up by a fixed name: its layout files, the shared icon and chrome
// controls, and the skeletons and animations it plays. The content builder checks each of them
// against the data it makes.

#include <array>

namespace MapNames
{

inline constexpr const char* CommonLayout = "map_common";
inline constexpr const char* LastStageLayout = "map_stagelast";
// Stage files are found by probing "map_stage" + n + ".desc".
inline constexpr const char* StageLayoutPrefix = "map_stage";
// The name of the placeholder stage above the last pack.
inline constexpr const char* LastStage = "stagelast";

inline constexpr const char* LevelCenter = "rect_level_center";
inline constexpr const char* MountOpened = "level_mount_opened";
inline constexpr const char* MountClosed = "level_mount_closed";
inline constexpr const char* MountAlchemy = "level_mount_alchemy";
inline constexpr const char* MountAlchemyClosed = "level_mount_alchemy_closed";
// Optional: without it an open alchemy entry shows its base mount only.
inline constexpr const char* MountAlchemyOpen = "level_mount_alchemy_open";
inline constexpr const char* MountComics = "level_mount_comics";
inline constexpr const char* StarPrefix = "level_star";
inline constexpr const char* LevelNumber = "rect_level_number";
inline constexpr const char* Gradient = "gradient";
inline constexpr const char* GradientRect = "rect_gradient";
inline constexpr const char* LastStageRect = "rect_stagelast";
inline constexpr const char* ResourceBounds = "rect_res_bounds";
inline constexpr const char* ButtonSettings = "button_settings";
inline constexpr const char* ButtonSettingsHl = "button_settings_hl";
inline constexpr const char* ButtonMessages = "button_messages";
inline constexpr const char* ButtonMessagesHl = "button_messages_hl";
inline constexpr const char* ButtonExit = "button_exit";
inline constexpr const char* ButtonExitHl = "button_exit_hl";
inline constexpr const char* MessagesCount = "button_messages_count";
inline constexpr const char* MessageRequest = "rect_message_request";

// The controls of "map_common.desc" the map draws or measures, each with a rect.
inline constexpr std::array<const char*, 21> CommonControls = {
    LevelCenter,      MountOpened,      MountClosed,   MountAlchemy,   MountAlchemyClosed,
    MountAlchemyOpen, MountComics,      "level_star1", "level_star2",  "level_star3",
    LevelNumber,      Gradient,         GradientRect,  ButtonSettings, ButtonSettingsHl,
    ButtonMessages,   ButtonMessagesHl, ButtonExit,    ButtonExitHl,   MessagesCount,
    MessageRequest,
};

// Skeletons and the animations the map plays on them.
inline constexpr const char* CloudsSuffix = "_clouds";
inline constexpr const char* CloudsActive = "active";
inline constexpr const char* CloudsDeactivate = "deactivate";
inline constexpr const char* Decals = "alchemy_decals";
inline constexpr const char* LastLevelMarker = "last_level";
inline constexpr const char* AvatarActivate = "avatar_activate";
inline constexpr const char* AvatarActive = "avatar_active";
inline constexpr const char* AvatarSlot = "rect_avatar";
inline constexpr const char* DefaultAvatar = "avatar.png";
// A decoration's icon variant plays these on "alchemy_decals" with the decoration's skin.
inline constexpr const char* IconActivate = "activate";
inline constexpr const char* IconActive = "active";
// The skeleton of stage n's decorations is "stage" + n + "_decals".
inline constexpr const char* StageDecalsSuffix = "_decals";
// The carried effects on the map.
inline constexpr const char* LevelEndEffect = "AlchemyLevelEnd";
inline constexpr const char* CarriedFade = "interscene_fade";
inline constexpr const char* CarriedFly = "interscene";
inline constexpr const char* CarriedFlySound = "map_interscene_fx1.ogg";

inline constexpr const char* MenuMusic = "music_menu.ogg";

} // namespace MapNames
