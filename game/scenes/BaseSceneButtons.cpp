// BaseScene: the buttons built, placed and dressed from layout controls, registered with the GUI
// registry.
#include "game/scenes/BaseScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Strings/StringTable.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/StateButton.h"
#include "game/scenes/TimePartButton.h"

#include <memory>
#include <utility>

// Turns pairs of layout controls, one for the normal look and one for the pressed look, into
// buttons and hands them to the GUI registry. Creation reads the plain control rects; placing
// reads the geometry again, through the layout animation when there is one, and takes the slot's
// tint. A scene therefore creates a button once, guarded by ControlsCreated, and can place it
// again whenever the layout moves. Textures and labels are set by separate calls, which placing
// does not repeat. A missing control gives a null texture or a default rect and does not stop the
// build.
void BaseScene::ReadButtonGeometry(Button& button, const std::string& normal,
                                   const std::string& pressed, const Engine::Point& offset,
                                   bool throughAnimation)
{
    // With a null animation GetControlRectIn returns the control's own rect and ignores
    // LayoutOffset, so only the caller's offset moves the button.
    const Engine::SpineAnimation* animation = throughAnimation ? LayoutAnimation : nullptr;
    const Engine::Rect a =
        SceneRects::Moved(GetControlRectIn(normal, animation, LayoutOffset), offset);
    const Engine::Rect b =
        SceneRects::Moved(GetControlRectIn(pressed, animation, LayoutOffset), offset);
    button.NormalCentre = SceneRects::Centre(a);
    button.NormalSize = SceneRects::Size(a);
    button.PressedCentre = SceneRects::Centre(b);
    button.PressedSize = SceneRects::Size(b);
}

// The background rect comes from the control itself, not from an animation slot, and PlaceButton
// does not refresh it. An empty or unknown name leaves the background fields as they were.
void BaseScene::SetBackground(Button& button, const std::string& background,
                              const Engine::Point& offset)
{
    if (background.empty())
    {
        return;
    }
    if (const GUIControl* control = FindControl(background))
    {
        button.BackgroundTexture = control->Texture;
        button.BackgroundRect = SceneRects::Moved(control->Rect, offset);
    }
}

// Builds the button with empty geometry and fills it in afterwards, so T needs the same
// constructor arguments as Button and the fields that ReadButtonGeometry and SetBackground write.
template <typename T>
T* BaseScene::MakeButton(int controlId, const std::string& normal, const std::string& pressed,
                         const std::string& background, const Engine::Point& offset)
{
    auto owned = std::make_unique<T>(controlId, this, Engine::Point{}, Engine::Point{},
                                     ControlTexture(normal), Engine::Point{}, Engine::Point{},
                                     ControlTexture(pressed));
    // Taken before the move below empties the unique_ptr; the caller gets this plain pointer while
    // the registry receives the ownership.
    T* button = owned.get();
    ReadButtonGeometry(*button, normal, pressed, offset, false);
    SetBackground(*button, background, offset);
    GUIButtonManager::Register(std::move(owned));
    return button;
}

Button* BaseScene::CreateButton(int controlId, const std::string& normal,
                                const std::string& pressed, const std::string& background,
                                const Engine::Point& offset)
{
    return MakeButton<Button>(controlId, normal, pressed, background, offset);
}

ButtonWithNonUniformText* BaseScene::CreateButtonWithText(int controlId, const std::string& normal,
                                                          const std::string& pressed,
                                                          const std::string& background,
                                                          const Engine::Point& offset)
{
    return MakeButton<ButtonWithNonUniformText>(controlId, normal, pressed, background, offset);
}

// The manager builds this button itself, so the geometry is worked out first and passed in, again
// from the controls and not from the animation. The empty offset is unused because the animation
// is null.
StateButton* BaseScene::CreateStateButton(int controlId, const std::string& normal,
                                          const std::string& pressed, const std::string& background,
                                          const Engine::Point& offset)
{
    const Engine::Rect a = SceneRects::Moved(GetControlRectIn(normal, nullptr, {}), offset);
    const Engine::Rect b = SceneRects::Moved(GetControlRectIn(pressed, nullptr, {}), offset);
    StateButton* button = GUIButtonManager::CreateStateButton(
        controlId, this, SceneRects::Centre(a), SceneRects::Size(a), ControlTexture(normal),
        SceneRects::Centre(b), SceneRects::Size(b), ControlTexture(pressed));
    SetBackground(*button, background, offset);
    return button;
}

TimePartButton* BaseScene::CreateTimePartButton(int controlId, const std::string& normal,
                                                const std::string& pressed,
                                                const std::string& background,
                                                const Engine::Point& offset)
{
    // Both states keep the normal geometry; only the texture changes.
    auto* button = MakeButton<TimePartButton>(controlId, normal, normal, background, offset);
    // MakeButton was given the normal name twice, so the pressed texture has to be replaced here.
    button->PressedTexture = ControlTexture(pressed);
    button->Fraction = 0.0f;
    return button;
}

// Refreshes position, size and tint only; textures, labels and background stay. A null button is
// accepted, so scenes can place optional buttons without a check.
void BaseScene::PlaceButton(Button* button, const std::string& normal, const std::string& pressed,
                            const Engine::Point& offset)
{
    if (button == nullptr)
    {
        return;
    }
    ReadButtonGeometry(*button, normal, pressed, offset, true);
    // Resets the tint of an earlier placing; without a layout animation the button stays white.
    // The normal slot's colour serves the pressed look too.
    button->Color = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(button->Color, normal);
    }
}

// Meant to run on each layout pass: the first one creates, later ones only move. ControlsCreated
// is not set here, so a second call for the same button before the scene sets it would register
// another one.
void BaseScene::PlaceOrCreateButton(int controlId, Button*& button, const std::string& normal,
                                    const std::string& pressed, const std::string& background,
                                    const Engine::Point& offset)
{
    if (!ControlsCreated)
    {
        button = CreateButton(controlId, normal, pressed, background, offset);
    }
    // Also needed right after creation, which used the plain control rects: this moves the new
    // button onto its animation slots.
    PlaceButton(button, normal, pressed, offset);
}

// A name without a control sets a null texture instead of keeping the old one.
void BaseScene::SetButtonTextures(Button* button, const std::string& normal,
                                  const std::string& pressed)
{
    if (button == nullptr)
    {
        return;
    }
    button->NormalTexture = ControlTexture(normal);
    button->PressedTexture = ControlTexture(pressed);
}

// Fills one of the two labels, 0 or 1; another index is ignored. The rects go through the layout
// animation as it is now, so they must be set again after the layout moves.
void BaseScene::SetButtonLabel(ButtonWithText* button, const std::u16string& text,
                               const std::string& normalRect, const std::string& pressedRect,
                               int label, const Engine::Point& offset)
{
    if (button == nullptr || label < 0 || label > 1)
    {
        return;
    }
    ButtonWithText::Label& target = button->Labels[label];
    target.Text = text;
    button->SetLabelRects(label, SceneRects::Moved(GetControlRect(normalRect), offset),
                          SceneRects::Moved(GetControlRect(pressedRect), offset));
    // The control names are kept besides the rects, as the names of the styles for the two looks.
    target.NormalStyle = normalRect;
    target.PressedStyle = pressedRect;
    target.Color = Engine::ColorWhite;
    target.Font = 0;
}

// Looks the text up at the time of the call and fills label 0, whatever number is passed in the
// unnamed parameter.
void BaseScene::SetButtonLabelFromKey(ButtonWithText* button, const std::string& key,
                                      const std::string& normalRect, const std::string& pressedRect,
                                      int, const Engine::Point& offset)
{
    SetButtonLabel(button, Engine::StringTable::Get(key), normalRect, pressedRect, 0, offset);
}

// The look follows the setting as it is during this call, so it has to be called again after the
// setting changes.
void BaseScene::SetSoundButtonTextures(Button* button)
{
    if (Settings::Sound)
    {
        SetButtonTextures(button, "cmn_button_sound_on", "cmn_button_sound_on_hl");
    }
    else
    {
        SetButtonTextures(button, "cmn_button_sound_off", "cmn_button_sound_off_hl");
    }
}

void BaseScene::SetMusicButtonTextures(Button* button)
{
    if (Settings::Music)
    {
        SetButtonTextures(button, "cmn_button_music_on", "cmn_button_music_on_hl");
    }
    else
    {
        SetButtonTextures(button, "cmn_button_music_off", "cmn_button_music_off_hl");
    }
}
