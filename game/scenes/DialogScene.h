#pragma once
// The base of the dialogs that open over a parent scene and go back to it: the shared back, the
// order in which a release is handled, the rule that a dialog under another one stays still, the
// placement below the diamonds bar, and the affordability test of every purchase for diamonds.

#include "game/scenes/BaseScene.h"

#include <cstdint>
#include <functional>

class Button;
class GUIElement;

// A purchase for diamonds as a dialog describes it. The steps run in this order: the test, the
// first grant, the price taken (purse 0 first), the currency-spent report, the later grant, the
// save of "settings.txt"; a dialog leaves either grant empty when its order has nothing there.
struct DiamondPurchase
{
    int32_t Price = 0;
    // Kind and item of the currency-spent report.
    int Kind = 0;
    int Item = 0;
    std::function<void()> GrantFirst;
    std::function<void()> GrantAfter;
    // The wheel saves before it reports the spending.
    bool SaveBeforeReport = false;
};

class DialogScene : public BaseScene
{
public:
    // Where the layout stands: on the whole screen, or on the part below the diamonds bar.
    enum class Placement
    {
        Screen,
        BelowDiamondsBar,
    };

    explicit DialogScene(int sceneId, Placement placement = Placement::Screen);

    // Back to the parent, which is shown again; always handled. Escape, the close button and a
    // release outside the frame all come here.
    bool OnBack() override;
    // The clicked element goes to the resource bar's buttons first, then to the dialog's own
    // buttons, then to the close button; last, where the dialog asks for it, a release outside
    // "rect_scene_border" goes back.
    void OnTouchUp(float x, float y) override;
    // Nothing while the dialog lies under the current scene; otherwise the buttons are created on
    // the first call after Show and placed on every call, so they follow the layout animation.
    void CreateControls() override;
    // Every element of the dialog queued for deletion, every reference to one forgotten.
    void DestroyControls() override;
    Engine::Point GetCenter() override;
    float GetLayoutScale() override;

    // The affordability test and the purchase: with both diamond purses together below the
    // price (signed; the price itself is enough) the shop (ShopDialog) opens over this dialog,
    // which it comes back to, and nothing is granted, spent or saved: false. Otherwise the
    // purchase's steps run in their order: true.
    bool BuyWithDiamonds(const DiamondPurchase& purchase);
    // The resource bar, both parts as this scene wants them, unless the dialog lies under the
    // current scene.
    void DrawResourceBar();
    // The lower edge of "rect_res_bounds" on the diamonds mount at this scene's bar offset; 0
    // while the mount does not exist.
    float DiamondsBarBottom();

protected:
    // Creates the dialog's buttons when asked and places every one that exists.
    virtual void LayOutButtons(bool create);
    // Acts on a click of one of the dialog's own buttons (any element, or none). True when the
    // dialog has gone with its buttons: the click may have freed the clicked element, so nothing
    // else of the release runs.
    virtual bool OnButton(GUIElement* clicked);
    // Forgets the dialog's own button references; the elements are queued for deletion already.
    virtual void ForgetButtons();
    virtual bool ClosesOnTouchOutside() const;

    // The sound or music switch inverted and saved at once, the sound host told, and the
    // toggle's pictures set to the new state. Sound switched off stops every playing sound;
    // music switched on plays the music last asked for.
    void ToggleSound(Button* toggle);
    void ToggleMusic(Button* toggle);

private:
    Placement placement_;
};
