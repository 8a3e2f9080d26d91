// The resource bar's add buttons: made once for the parts a scene wants and placed every frame as
// parts of the bar, never through the scene's own layout skeleton.
#include "game/shell/BaseScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/shell/Button.h"
#include "game/shell/ControlId.h"
#include "game/shell/ResourceBar.h"

namespace
{

// These names serve twice: as the images given to CreateButton and as the parts looked up for
// placement and fading.
constexpr const char* kAddDiamonds = "button_res_add_diamonds";
constexpr const char* kAddDiamondsHl = "button_res_add_diamonds_hl";
constexpr const char* kAddLife = "button_res_add_life";
constexpr const char* kAddLifeHl = "button_res_add_life_hl";

// Both corners move by the same amount, so the size is kept.
Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

} // namespace

// Safe to repeat: a button is made only while its pointer is null, then its geometry is set again
// on each call. A button that exists keeps being placed even if its Wants flag is later cleared.
void BaseScene::CreateResourceButtons()
{
    if (WantsDiamondsBar && AddDiamondsButton == nullptr)
    {
        // The rectangle starts empty because the loop below fills in the geometry within the same
        // call.
        AddDiamondsButton = CreateButton(ControlId::Diamonds, kAddDiamonds, kAddDiamondsHl, "", {});
    }
    if (WantsLivesBar && AddLifeButton == nullptr)
    {
        AddLifeButton = CreateButton(ControlId::Lives, kAddLife, kAddLifeHl, "", {});
    }
    // Built after the creation above, so that it picks up buttons made in this very call.
    const struct
    {
        Button* button;
        const Engine::SpineAnimation* mount;
        Engine::Point offset;
        const char* normal;
        const char* pressed;
    } parts[] = {
        {AddDiamondsButton, ResourceBar::DiamondsMount, GetDiamondsBarOffset(), kAddDiamonds,
         kAddDiamondsHl},
        {AddLifeButton, ResourceBar::LivesMount, GetLivesBarOffset(), kAddLife, kAddLifeHl},
    };
    for (const auto& part : parts)
    {
        if (part.button == nullptr)
        {
            continue;
        }
        // With a mount the offset goes into the lookup; without one the rectangle is looked up
        // unshifted and moved afterwards.
        const auto rectOf = [&](const char* name)
        {
            return part.mount != nullptr ? GetControlRectIn(name, part.mount, part.offset)
                                         : Moved(GetControlRectIn(name, nullptr, {}), part.offset);
        };
        const Engine::Rect normal = rectOf(part.normal);
        const Engine::Rect pressed = rectOf(part.pressed);
        // Corners become centre and size: x0 = 10 and x1 = 50 give centre 30 and width 40.
        part.button->NormalCentre = {(normal.x0 + normal.x1) * 0.5f,
                                     (normal.y0 + normal.y1) * 0.5f};
        part.button->NormalSize = {normal.x1 - normal.x0, normal.y1 - normal.y0};
        part.button->PressedCentre = {(pressed.x0 + pressed.x1) * 0.5f,
                                      (pressed.y0 + pressed.y1) * 0.5f};
        part.button->PressedSize = {pressed.x1 - pressed.x0, pressed.y1 - pressed.y0};
        // The button fades with its part of the bar.
        part.button->Color = Engine::ColorWhite;
        if (part.mount != nullptr)
        {
            // The normal part's slot sets the colour for the pressed look too; without a mount the
            // button stays white.
            part.mount->GetSlotColor(part.button->Color, part.normal);
        }
    }
}
