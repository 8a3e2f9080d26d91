#pragma once
// The records of the names a scene with a layout skeleton looks up: its controls with the layout
// files that hold them, its skeleton, the animation list that loads it, and its texts; and the
// names every dialog shares.

#include <span>

class BaseScene;

// A control a dialog looks up, with the layout file that holds it.
struct DialogControl
{
    const char* layout;
    const char* name;
    // Read through the layout skeleton (a picture, a button's geometry, a fitted text, the frame);
    // false for a control of which only the picture is taken.
    bool throughSkeleton;
};

// One dialog: its scene, its layout skeleton, the animation list that loads it, its controls and
// its texts.
struct DialogNameList
{
    BaseScene& (*scene)();
    const char* skeleton;
    const char* animationList;
    std::span<const DialogControl> controls;
    std::span<const char* const> texts;
};

namespace DialogNames
{

// Shared by the dialogs; the first of their layout files, so its names shadow theirs.
inline constexpr const char* Common = "common2.desc";
// The frame: a release outside it closes the dialog, and the layout skeleton is scaled to fit it
// into the screen. Each dialog's own layout carries its own.
inline constexpr const char* SceneBorder = "rect_scene_border";
inline constexpr const char* Header = "rect_header";
inline constexpr const char* MountMedium = "cmn_mount_medium";
inline constexpr const char* MountRibbon = "cmn_mount_ribbon";
inline constexpr const char* Close = "cmn_button_close";
inline constexpr const char* CloseHl = "cmn_button_close_hl";
inline constexpr const char* Green = "cmn_button_green";
inline constexpr const char* GreenHl = "cmn_button_green_hl";
inline constexpr const char* CheckboxOn = "cmn_checkbox_on";
inline constexpr const char* CheckboxOff = "cmn_checkbox_off";
inline constexpr const char* SoundToggle = "rect_button_sound_on";
inline constexpr const char* SoundToggleHl = "rect_button_sound_on_hl";
inline constexpr const char* MusicToggle = "rect_button_music_on";
inline constexpr const char* MusicToggleHl = "rect_button_music_on_hl";

// The pictures of the sound and music toggles (BaseScene::SetSoundButtonTextures and
// SetMusicButtonTextures).
inline constexpr DialogControl TogglePictures[] = {
    {Common, "cmn_button_sound_on", false},  {Common, "cmn_button_sound_on_hl", false},
    {Common, "cmn_button_sound_off", false}, {Common, "cmn_button_sound_off_hl", false},
    {Common, "cmn_button_music_on", false},  {Common, "cmn_button_music_on_hl", false},
    {Common, "cmn_button_music_off", false}, {Common, "cmn_button_music_off_hl", false},
};

} // namespace DialogNames
