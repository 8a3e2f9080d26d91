// BaseScene: the resource bar that the scene asks for, and its add-diamonds and add-life buttons.
#include "game/scenes/BaseScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

// Compares each wish with whether its mount exists, so a difference in either direction counts as
// a change. Wanting diamonds without a diamonds mount gives true != false, a change; wanting them
// with the mount present gives true != true, no change. When both parts are as wished, no
// animation starts.
void BaseScene::ShowResourceBar()
{
    const bool diamondsChange = WantsDiamondsBar != (ResourceBar::DiamondsMount != nullptr);
    const bool livesChange = WantsLivesBar != (ResourceBar::LivesMount != nullptr);
    if (diamondsChange || livesChange)
    {
        ResourceBar::PlayAnimations(diamondsChange, this, WantsDiamondsBar, livesChange,
                                    WantsLivesBar);
    }
}

// Picks out only the mounts that exist and that this scene does not want, so a part this scene
// wants stays on screen.
void BaseScene::HideResourceBar()
{
    ResourceBar::ReleaseMounts(!WantsDiamondsBar && ResourceBar::DiamondsMount != nullptr,
                               !WantsLivesBar && ResourceBar::LivesMount != nullptr);
}

// The bar belongs to the lowest scene that wants it: a direct parent that wants either part takes
// precedence over this scene.
bool BaseScene::HasResourceBar() const
{
    const auto wantsAny = [](const BaseScene* scene)
    { return scene != nullptr && (scene->WantsDiamondsBar || scene->WantsLivesBar); };
    if (!wantsAny(this) || wantsAny(Parent))
    {
        return false;
    }
    const BaseScene* pending = SceneManager::PendingScene;
    // A pending scene above this one that wants the bar also makes the answer false. With nothing
    // pending, LiesUnder returns false and the answer is true.
    return !(LiesUnder(pending) && wantsAny(pending));
}

bool BaseScene::LiesUnder(const BaseScene* scene) const
{
    if (scene == nullptr || scene->Parent == nullptr)
    {
        return false;
    }
    // Looks two levels down, so a dialog over a dialog still counts as lying over the first scene.
    // A missing grandparent is null and never equals this.
    return scene->Parent == this || scene->Parent->Parent == this;
}

bool BaseScene::LiesUnderCurrentScene() const
{
    return LiesUnder(SceneManager::CurrentScene);
}

void BaseScene::UpdateResourceButtons()
{
    const int32_t n = ResourceBar::LastPassedAlchemyLevel();
    if (AddDiamondsButton != nullptr)
    {
        AddDiamondsButton->Visible =
            WantsDiamondsBar && n >= GameplaySettings::DiamondsUnlockedLevel;
    }
    if (AddLifeButton != nullptr)
    {
        AddLifeButton->Visible = WantsLivesBar && n >= GameplaySettings::LivesUnlockedLevel;
        // Full lives swap in the gray picture for both states. HandleResourceButtons makes the
        // same comparison, so the look and the effect of a click must change together.
        if (Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue)
        {
            SetButtonTextures(AddLifeButton, "button_res_add_life", "button_res_add_life_hl");
        }
        else
        {
            SetButtonTextures(AddLifeButton, "button_res_add_life_gray",
                              "button_res_add_life_gray");
        }
    }
}

BaseScene* BaseScene::ShopDialog = nullptr;
BaseScene* BaseScene::RefillLivesDialog = nullptr;

bool BaseScene::HandleResourceButtons(const GUIElement* clicked)
{
    BaseScene* shop = ShopDialog;
    BaseScene* lives = RefillLivesDialog;
    BaseScene* current = SceneManager::CurrentScene;
    // This test must come first: an add button that was not created is null too, and a null click
    // would otherwise match it.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == AddDiamondsButton && shop != nullptr && current != shop)
    {
        // When the lives dialog itself asks for the shop, the shop goes over that dialog's parent.
        // The two dialogs therefore replace each other instead of stacking, and neither becomes
        // the other's parent.
        return SceneManager::OpenDialog(shop, this == lives ? lives->Parent : this);
    }
    // With full lives or the dialog already current, the click falls through to false and the
    // caller goes on handling it.
    if (clicked == AddLifeButton && lives != nullptr &&
        Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue && current != lives)
    {
        return SceneManager::OpenDialog(lives, this == shop ? shop->Parent : this);
    }
    return false;
}

// With a mount, the offset goes into the lookup. Without one, the rect is looked up with no offset
// and moved afterwards, so the offset is applied once on either path.
Engine::Rect BaseScene::GetBarPartRect(const std::string& name, const Engine::SpineAnimation* mount,
                                       const Engine::Point& offset) const
{
    return mount != nullptr ? GetControlRectIn(name, mount, offset)
                            : SceneRects::Moved(GetControlRectIn(name, nullptr, {}), offset);
}

// The add buttons are made once for the parts the scene wants and placed every frame as parts of
// the bar, never through the scene's own layout skeleton.
namespace
{

// Each name serves twice: as the picture given to CreateButton and as the control whose rect
// places the button.
constexpr const char* kAddDiamonds = "button_res_add_diamonds";
constexpr const char* kAddDiamondsHl = "button_res_add_diamonds_hl";
constexpr const char* kAddLife = "button_res_add_life";
constexpr const char* kAddLifeHl = "button_res_add_life_hl";

} // namespace

void BaseScene::CreateResourceButtons()
{
    if (WantsDiamondsBar && AddDiamondsButton == nullptr)
    {
        AddDiamondsButton = CreateButton(ControlId::Diamonds, kAddDiamonds, kAddDiamondsHl, "", {});
    }
    if (WantsLivesBar && AddLifeButton == nullptr)
    {
        AddLifeButton = CreateButton(ControlId::Lives, kAddLife, kAddLifeHl, "", {});
    }
    // Built after the creation above, so a button made in this call is placed in the same call;
    // until then its geometry is empty.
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
        const Engine::Rect normal = GetBarPartRect(part.normal, part.mount, part.offset);
        const Engine::Rect pressed = GetBarPartRect(part.pressed, part.mount, part.offset);
        part.button->NormalCentre = SceneRects::Centre(normal);
        part.button->NormalSize = SceneRects::Size(normal);
        part.button->PressedCentre = SceneRects::Centre(pressed);
        part.button->PressedSize = SceneRects::Size(pressed);
        // The button fades with its part of the bar.
        part.button->Color = Engine::ColorWhite;
        // Without a mount the button keeps the white set just above, so no faded colour from an
        // earlier call remains.
        if (part.mount != nullptr)
        {
            part.mount->GetSlotColor(part.button->Color, part.normal);
        }
    }
}
