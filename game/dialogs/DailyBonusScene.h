#pragma once

#include "game/scenes/DialogScene.h"

#include <cstdint>
#include <string>

class ButtonWithNonUniformText;

// The daily bonus calendar as a row of day cells, opened over the map. While a day is available
// its cell and the claim button claim it and the close button stays hidden; the claimed cell
// plays "obtaining_item" raised with sparkles, then the close button shows and the time to the
// next day counts down. Escape and a release outside the frame close it at any time.
class DailyBonusScene : public DialogScene
{
public:
    DailyBonusScene();

    void Leave(bool returningToParent) override;
    void Show() override;
    void Draw(const float* tint) override;
    // The control pictures stay loaded after the dialog has left.
    void ReleaseTextures() override;

    // Centre of day i + 1's picture place minus that of day 1: what moves day 1's controls onto
    // day i + 1; zero for a day the layout has no place for.
    Engine::Point GetCellOffset(int i);
    void DrawCell(int i);
    // The claim's sparkles, following "obtaining_item", with the layout animation at the point.
    void DrawClaimEffect(const Engine::Point& point);
    void StartClaim();
    void OnClaimAnimationEnd();
    // The countdown to the next day, or "" while it is not shown: while the claim button shows
    // and while no day is scheduled or the next is already due. `measure` puts the widest time in
    // place of the real one.
    std::u16string CountdownText(bool measure) const;
    // "00:00" below an hour, else "00:00:00".
    static std::u16string FormatSeconds(int32_t seconds);

    ButtonWithNonUniformText* ClaimButton = nullptr;
    ButtonWithNonUniformText* CellButton = nullptr;
    // The position of the day that was available; the record count when none was; -1 before
    // Show and after a claim has finished.
    int RememberedCell = -1;

protected:
    void LayOutButtons(bool create) override;
    // The claim and the cell button claim, once the dialog is active.
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;

private:
    static void OnClaimAnimationEvent(Engine::SpineAnimation& animation, void* scene);
    // Whether the layout has day i + 1's picture place.
    bool HasCell(int i) const;
    // Follows a day that became available while the dialog is open.
    void FollowAvailableDay();
    void DrawCountdown();
    void DrawReward(int32_t type, const Engine::Rect& rect);

    // The available position that the remembered cell was last taken from.
    int followedAvailable_ = -1;
};

DailyBonusScene& TheDailyBonusScene();
