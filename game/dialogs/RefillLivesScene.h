#pragma once

#include "game/scenes/DialogScene.h"

#include <cstdint>
#include <string>

class ButtonWithNonUniformText;

// The lives dialog: the lives the player has, the time to the next life, and the refill to the
// maximum for diamonds. Opened by the resource bar's add-life button while lives are below the
// maximum; a refill the purses cannot cover opens the shop over it.
class RefillLivesScene : public DialogScene
{
public:
    static constexpr int kVideoPlacement = 1;

    RefillLivesScene();

    void Update() override;
    void Draw(const float* tint) override;
    // The ask-friends button; nothing in the game calls it.
    void CreateFacebookButton() override;

    // The ad host's reports for "AddLife". Each acts only while this dialog is current and has
    // itself asked for the video; any other report changes nothing.
    void OnVideoReward();
    void OnVideoFailed();
    // The handlers above, given to the ad host once at start-up.
    static void ConnectVideoHandlers();
    // The time to the next life as shown: 0 while no refill runs.
    static int32_t SecondsToNextLife();
    // What the header and the timer show now.
    static std::u16string HeaderText();
    static std::u16string TimerText();

    ButtonWithNonUniformText* RefillButton = nullptr;
    // Set by whoever shows the "AddLife" video for this dialog; nothing here does.
    bool VideoRequested = false;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;

private:
    void Refill();
    void AskFriends();
    void DrawTimer();
};

RefillLivesScene& TheRefillLivesScene();
