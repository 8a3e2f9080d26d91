// The alchemy field's dimming and its popups over the current task's final piece: a new
// element found and the task completed, shown, faded and drawn.

#include "game/play/AlchemyField.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/AlchemyElement.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameTextures.h"

namespace
{

// Shows the popups on the current task's last piece and works out how strongly they dim the field.
// ShowPopup starts the congratulation animation on that piece and HidePopup queues its closing.
// While the state lasts, DrawPopups reads the animation's slots to place and colour the element
// name and the caption, and GetPopupAlpha turns the remaining PopupTimer into the fade. The piece
// is looked up anew on each call, so no pointer to it is held between them.
constexpr float kPopupAlpha = 0.6f;
constexpr const char* kPopupNameSlot = "rect_fullscreen_name";
constexpr const char* kPopupCaptionSlot = "rect_cover_text";
constexpr float kCaptionOutlineOffset = 5.0f;
const Engine::Color kCaptionOutline{183.0f / 255.0f, 44.0f / 255.0f, 0.0f, 1.0f};

} // namespace

float AlchemyField::GetDimAlpha()
{
    const bool excluded = State == Intro || State == LevelGoal || State == GoalLeft ||
                          State == TaskIntro || State == ShowPieces;
    return DimAlphaFor(excluded);
}

void AlchemyField::ShowPopup()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    if (q->Flies())
    {
        // The flight is ended and any running animation stopped before the congratulation begins,
        // so that neither carries on under the popup.
        q->EndFlight();
    }
    if (q->Animator->Animation != nullptr)
    {
        q->Animator->Animation->Stop();
    }
    q->Animator->SetState(ElementAnimator::CongratulationActivate, false);
    GameSounds::PlayAlchemySound(GameSounds::AlchemySound::CongratulationStart);
}

void AlchemyField::HidePopup()
{
    // Taken at the piece's next flight update.
    if (AlchemyElement* q = GetCurrentTaskLastPiece())
    {
        // Queued instead of set at once, and without looping, so the closing plays a single time.
        // The sound below plays even if there is no piece.
        q->Animator->PendingState = ElementAnimator::CongratulationDeactivate;
        q->Animator->PendingLoop = false;
    }
    GameSounds::PlayAlchemySound(GameSounds::AlchemySound::CongratulationStop);
}

float AlchemyField::GetPopupAlpha()
{
    // Relies on the order of the state enum: every state from NewElementPopup to
    // TaskCompleteClosing counts as a popup. Outside that range the dimming lasts only while
    // PopupTimer is above zero.
    const bool popup = State >= NewElementPopup && State <= TaskCompleteClosing;
    if (!popup && PopupTimer <= 0.0f)
    {
        return 0.0f;
    }
    // The share of time left, falling from 1 to 0. With 250 of 1000 left it is 0.25, which gives
    // 0.6 * 0.75 = 0.45 when fading in and 0.6 * 0.25 = 0.15 when fading out. A zero period counts
    // as finished: 0.6 in, 0 out.
    const float fraction = TimerPeriod > 0.0f ? PopupTimer / TimerPeriod : 0.0f;
    const bool fadingIn = State == NewElementPopup || State == TaskCompletePopup ||
                          State == WinSequence || State == LevelEndEffect;
    return kPopupAlpha * (fadingIn ? 1.0f - fraction : fraction);
}

void AlchemyField::DrawPopups()
{
    AlchemyElement* q = GetCurrentTaskLastPiece();
    if (q == nullptr)
    {
        return;
    }
    // Drawn first: the slots are read where the animation now stands.
    DrawPieceAnimation(*q);
    Engine::SpineAnimation* animation = q->Animator->Animation;
    // White stays in use when there is no animation to read the slot colours from.
    Engine::Color nameColour = Engine::ColorWhite;
    Engine::Color captionColour = Engine::ColorWhite;
    if (animation != nullptr)
    {
        animation->GetSlotColor(nameColour, kPopupNameSlot);
        animation->GetSlotColor(captionColour, kPopupCaptionSlot);
    }
    const Engine::Rect name = q->Animator->GetSlotRect(kPopupNameSlot);
    const Engine::Rect caption = q->Animator->GetSlotRect(kPopupCaptionSlot);
    q->DrawLabel(name, nameColour, false, false);
    const bool closing = State == NewElementClosing || State == TaskCompleteClosing;
    if (closing)
    {
        // The closing plays over the label; Draw shows nothing while it does.
        DrawPieceAnimation(*q);
        q->Draw(false);
    }

    // Any state other than the two new-element ones gets the task-complete caption.
    const bool newElement = State == NewElementPopup || State == NewElementClosing;
    const std::u16string text =
        Engine::StringTable::Get(newElement ? "alchemy_new_element" : "alchemy_task_complete");
    // The style is set just before the text is drawn, and takes the caption slot's colour so that
    // the text follows the animation.
    ApplyTextStyle(0, captionColour, true, kCaptionOutline, kCaptionOutlineOffset);
    DrawTextFittedInRect(text, caption);
}

void AlchemyField::DrawPieceAnimation(AlchemyElement& piece)
{
    piece.DrawAnimation();
    // Flushed for each piece, so that the animation is drawn before the label or caption that
    // follows it.
    Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
}

void AlchemyField::DrawPopupPieces()
{
    // Every piece of every task at its own scale and full alpha, without labels.
    for (Task& task : Tasks)
    {
        for (auto& piece : task.Pieces)
        {
            piece->DrawAnimation();
        }
    }
    // One flush serves all the pieces, since they share one texture and nothing is drawn between
    // them.
    Engine::SpineAnimation::FlushBatchWithTexture(GameTextures::AlchemyElementsTexture);
}
