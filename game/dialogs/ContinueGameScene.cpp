/*
 * Offers extra moves or seconds for diamonds and carries out the answer. InGame and the level type
 * choose the price, texts and analytics item; TutorialPending hides buttons and arms a countdown
 * that Update runs down to the level-fail tutorial. A release is routed to closing, paying or the
 * wheel of fortune. Paying and declining both act on the level description and the chain board,
 * then switch back to Parent, so Parent and InGame must be set before the scene is entered.
 */
#include "game/dialogs/ContinueGameScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/SceneId.h"

#include <string>

namespace
{
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
} // namespace

ContinueGameScene::ContinueGameScene()
    : DialogScene(SceneId::ContinueGame, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("continue");
    DescNames.push_back("resources");
    LayoutName = "scene_continue";
    WantsDiamondsBar = true;
}

ContinueGameScene& TheContinueGameScene()
{
    static ContinueGameScene scene;
    return scene;
}

bool ContinueGameScene::IsMovesLevel()
{
    return TheLevelDesc.IsMovesLevel();
}

// One of four prices, from the level type and InGame. The button label and the purchase both take
// it from here, so the amount shown and the amount charged stay the same as long as InGame does
// not change between layout and click.
int32_t ContinueGameScene::Price() const
{
    if (IsMovesLevel())
    {
        return InGame ? GameplaySettings::ExtraMovesInGamePrice
                      : GameplaySettings::ExtraMovesLevelFailedPrice;
    }
    return InGame ? GameplaySettings::ExtraTimeInGamePrice
                  : GameplaySettings::ExtraTimeLevelFailedPrice;
}

void ContinueGameScene::GetPriceTexts(std::u16string& buttonText, std::u16string& priceText) const
{
    buttonText = Engine::StringTable::Get(InGame ? "continue_play_ingame" : "continue_play");
    const std::string price = std::to_string(Price());
    // The digits and minus sign of a decimal number are ASCII, so each char widens to one UTF-16
    // unit without conversion. Text beyond ASCII could not be copied this way.
    priceText.assign(price.begin(), price.end());
}

const char* ContinueGameScene::HeaderKey() const
{
    const bool moves = IsMovesLevel();
    if (InGame)
    {
        return moves ? "continue_refillmoves" : "continue_refilltime";
    }
    return moves ? "continue_outofmoves" : "continue_outoftime";
}

// Arms the tutorial for an offer after a loss while that tutorial is not completed. Otherwise the
// countdown becomes -1, which Update can never see crossing zero. LayOutButtons reads the flag to
// hide the close and wheel buttons.
void ContinueGameScene::ComputeTutorialPending()
{
    TutorialPending = !InGame && !Tutorials::IsCompleted(Tutorials::LevelFailTutorialId);
    CountdownMs = TutorialPending ? kTutorialDelayMs : -1.0f;
}

void ContinueGameScene::Enter()
{
    Show();
    // The wheel button's visibility is the one Show gave it from the previous offer.
    if (WheelButton != nullptr && WheelButton->Visible)
    {
        WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
        wheel.ShuffleSectors();
        // Maps a draw of 0 to 32767 onto 0 to 360: 16384 gives about 180. The conversion to float
        // comes first, so nothing is lost to integer division.
        wheel.TurnAngle = static_cast<float>(Engine::GameRand()) * 360.0f / 32767.0f;
        if (wheel.Spins == 0)
        {
            // The first spin of the run is free: it already turns here.
            wheel.StartRotateLoop();
            wheel.Spinning = true;
            wheel.Stopping = false;
        }
    }
    ComputeTutorialPending();
}

// With returningToParent false the player is going somewhere other than back to the level, so the
// game scene underneath has to be left from here as well. The tutorial state is worked out again
// afterwards for the next showing.
void ContinueGameScene::Leave(bool returningToParent)
{
    BaseScene::Leave(returningToParent);
    if (!returningToParent)
    {
        // The level is finished there.
        SceneManager::Scene(SceneId::Game)->Leave(false);
    }
    ComputeTutorialPending();
}

// Runs in two modes: with create set it first makes the three buttons, and in both modes it places
// them and renews textures, labels and visibility. The price and texts therefore follow the
// current InGame at each layout. The continue button carries two labels, the wording in slot 0 and
// the price in slot 1.
void ContinueGameScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        ContinueButton = CreateButtonWithText(ControlId::Continue, ContinueNames::Continue,
                                              ContinueNames::ContinueHl, "", none);
        WheelButton =
            CreateButton(ControlId::Wheel, ContinueNames::Wheel, ContinueNames::Wheel, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(ContinueButton, ContinueNames::Continue, ContinueNames::ContinueHl, none);
    PlaceButton(WheelButton, ContinueNames::Wheel, ContinueNames::Wheel, none);
    SetButtonTextures(ContinueButton, DialogNames::Green, DialogNames::GreenHl);
    std::u16string buttonText;
    std::u16string priceText;
    GetPriceTexts(buttonText, priceText);
    SetButtonLabel(ContinueButton, buttonText, ContinueNames::ContinueText,
                   ContinueNames::ContinueHlText, 0, none);
    SetButtonLabel(ContinueButton, priceText, ContinueNames::PriceText, ContinueNames::PriceHlText,
                   1, none);
    if (CloseButton != nullptr)
    {
        // While the tutorial is pending, continue is the one button of these three that stays
        // visible.
        CloseButton->Visible = !TutorialPending;
    }
    if (WheelButton != nullptr)
    {
        // The picture is the small wheel drawn over it.
        WheelButton->Visible = !InGame && !TutorialPending;
    }
    CreateResourceButtons();
}

void ContinueGameScene::ForgetButtons()
{
    // These pointers do not keep the buttons alive, so they are cleared when the buttons go. Code
    // that reads WheelButton tests it for null first.
    ContinueButton = nullptr;
    WheelButton = nullptr;
}

void ContinueGameScene::Update()
{
    BaseScene::Update();
    UpdateResourceButtons();
    const float before = CountdownMs;
    CountdownMs -= Engine::FrameDeltaMs;
    // Fires in the one frame where the countdown passes zero. With 10 ms left and a 16 ms frame,
    // before is 10 and the result -6, so the tutorial starts; the next frame begins at -6 and the
    // test fails. The value may go on falling without effect.
    if (before >= 0.0f && CountdownMs < 0.0f)
    {
        StartLevelFailTutorial();
    }
}

// Loads the tutorial, then marks it as running before starting it. That flag also makes OnTouchUp
// pass over the resource buttons, makes Draw add the tutorial text and marks a purchase as made
// under the tutorial. The offer is reported and the settings are saved last.
void ContinueGameScene::StartLevelFailTutorial()
{
    Tutorials::LoadFromFile(Tutorials::LevelFailTutorialSuffix);
    Tutorials::LevelFailTutorialRunning = true;
    Tutorials::Start(LevelId{});
    Tutorials::ShowLevelFailTutorial();
    Analytics::OnContinueOffered(TheLevelDesc.StatRecord);
    Settings::Save();
}

void ContinueGameScene::OnTouchUp(float x, float y)
{
    // The release goes to the button manager before any test, so the manager gets it even when
    // nothing below reacts.
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    // The flag is tested first: while the tutorial runs, HandleResourceButtons is not called at
    // all and the click falls through to the buttons below.
    if (!Tutorials::LevelFailTutorialRunning && HandleResourceButtons(clicked))
    {
        return;
    }
    if (clicked == nullptr)
    {
        return;
    }
    if (clicked == CloseButton)
    {
        // Closing during play leaves the board and the session record untouched; after a loss the
        // same button gives the level up.
        if (InGame)
        {
            SceneManager::SwitchTo(Parent);
        }
        else
        {
            Decline();
        }
    }
    else if (clicked == ContinueButton)
    {
        // Copied before paying, so that the purchase and the tutorial step below work from the
        // same value although the flag is cleared in between.
        const bool running = Tutorials::LevelFailTutorialRunning;
        if (Pay(InGame, running))
        {
            SceneManager::SwitchTo(Parent);
        }
        if (running)
        {
            Tutorials::NextStep();
            Tutorials::LevelFailTutorialRunning = false;
            Tutorials::ShowLevelFailTutorial();
        }
    }
    else if (clicked == WheelButton)
    {
        SceneManager::OpenDialog(&TheWheelOfFortuneScene(), this);
    }
}

bool ContinueGameScene::OnBack()
{
    // Escape always declines: an offer made during play too, and while its tutorial is due.
    Decline();
    return true;
}

// Records the end reason and starts the losing animation before switching, so the level scene
// resumes with both in place. The same reason is used for timed levels. Without a chain board the
// reason and the switch still happen.
void ContinueGameScene::Decline()
{
    TheLevelDesc.StatRecord.LevelEndReason = SessionRecord::EndOutOfMoves;
    if (QSField* board = ChainBoard())
    {
        board->SetState(QSField::LoseAnimation);
    }
    SceneManager::SwitchTo(Parent);
}

// Describes the purchase and leaves the affordability test and the payment to BuyWithDiamonds.
// What the player receives is in GrantFirst, the analytics in GrantAfter; the result tells the
// caller whether to return to the level.
bool ContinueGameScene::Pay(bool inGame, bool tutorialRunning)
{
    const int item = inGame ? AnalyticsItem::ExtraMovesInGame : AnalyticsItem::ExtraMovesAfterLevel;
    DiamondPurchase purchase;
    // Price reads the member InGame while the item comes from the parameter, so callers must pass
    // the same value as the member, as OnTouchUp does.
    purchase.Price = Price();
    purchase.Kind = tutorialRunning ? 1 : 0;
    purchase.Item = item;
    // The callbacks capture copies, not references, so they do not depend on the locals of this
    // call.
    purchase.GrantFirst = [inGame]
    {
        TheLevelDesc.AddExtraMovesOrTime(inGame);
        if (QSField* board = ChainBoard())
        {
            // The board may already have begun its end of level; clearing this mark and returning
            // to Input lets play go on with the added moves or time.
            board->EndBonusesStarted = false;
            board->SetState(QSField::Input);
        }
    };
    purchase.GrantAfter = [item, tutorialRunning]
    {
        const int reason =
            static_cast<int>(tutorialRunning ? GainReason::Tutorial : GainReason::Buy);
        // Extra moves are used at once, so one item is reported gained and the same one spent,
        // which leaves a net count of zero.
        Analytics::OnBoosterGained(item, 1, reason, GetCurrentLevelId());
        Analytics::OnBoosterSpent(item, 1, tutorialRunning ? 1 : 0, GetCurrentLevelId());
    };
    return BuyWithDiamonds(purchase);
}

// Draws from back to front, so the order of calls decides what covers what: mounts and lights
// first, then texts and goals, then the buttons with the diamond and the wheel over them, and the
// tutorial text on top.
void ContinueGameScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    for (const char* light : ContinueNames::Lights)
    {
        DrawTextureAt(light, LayoutAnimation, LayoutOffset, nullptr);
    }
    DrawTextFitted(Engine::StringTable::Get(HeaderKey()), DialogNames::Header, true, false);
    DrawControlColored(ContinueNames::CharacterField, ContinueNames::CharacterFieldPlace);
    DrawTextFitted(Engine::StringTable::Get("continue_progress"), ContinueNames::ProgressHeader,
                   true, false);
    // Must come before Goals.Draw, which uses the rectangles filled in here.
    DrawGoals();
    // Stays white without a layout animation; otherwise the goals take the colour of the first
    // mount's slot and so fade along with it.
    Engine::Color tint = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(tint, ContinueNames::GoalMount1);
    }
    const Engine::Color tints[4] = {tint, tint, tint, tint};
    Goals.Draw(tints);
    if (Engine::Texture* booster =
            GameTextures::GetBoosterTexture(1, false, TheLevelDesc.IsTimed()))
    {
        const Engine::Rect r = GetControlRect(ContinueNames::Booster);
        constexpr float z = 2.0f;
        Engine::Graphics::BindTexture(booster);
        // The corners go row by row, x0 then x1 at y0, followed by the same at y1, and not round
        // the edge.
        Engine::Graphics::DrawQuad({r.x0, r.y0, z}, {r.x1, r.y0, z}, {r.x0, r.y1, z},
                                   {r.x1, r.y1, z}, kFullUV, Engine::ColorWhite, Engine::ColorWhite,
                                   Engine::ColorWhite, Engine::ColorWhite);
    }
    DrawResourceBar();
    GUIButtonManager::DrawSceneControls(this, 0);
    DrawControlColored(ContinueNames::DiamondPicture, ContinueNames::Diamond);
    if (WheelButton != nullptr && WheelButton->Visible && State != StateInactive)
    {
        // The wheel scene itself draws the small wheel, so the angle and rotation that Enter set
        // there show here.
        TheWheelOfFortuneScene().DrawWheel(GetControlRect(ContinueNames::Wheel));
    }
    DrawTutorialText();
}

void ContinueGameScene::DrawGoals()
{
    // Draw calls this each time, so the lists are emptied first; otherwise four more slots would
    // pile up per frame.
    Goals.IconRects.clear();
    Goals.CounterRects.clear();
    Goals.TickRects.clear();
    const Engine::Point first = SceneRects::Centre(GetControlRect(ContinueNames::GoalMount1));
    const Engine::Rect counter = GetControlRect(ContinueNames::GoalNumber);
    const Engine::Rect tick = GetControlRect(ContinueNames::GoalTick);
    for (int i = 1; i <= 4; ++i)
    {
        const Engine::Rect icon = GetControlRect(ContinueNames::GoalMount + std::to_string(i));
        const Engine::Point centre = SceneRects::Centre(icon);
        // The layout holds one counter and one tick, placed for the first slot. If slot 1 is
        // centred at (100, 200) and slot 2 at (180, 200), the shift is (80, 0) and both move 80 to
        // the right. For slot 1 the shift is zero.
        const Engine::Point by{centre.x - first.x, centre.y - first.y};
        Goals.AddRects(icon, SceneRects::Moved(counter, by), SceneRects::Moved(tick, by));
    }
}

void ContinueGameScene::DrawTutorialText()
{
    if (!Tutorials::LevelFailTutorialRunning)
    {
        return;
    }
    // The method of the same name in this class hides the base one, so the class name is needed to
    // reach it.
    BaseScene::DrawTutorialText(GetTutorialPoint(),
                                Engine::StringTable::Get(Tutorials::LevelFailTextKey()));
}

Engine::Point ContinueGameScene::GetTutorialPoint() const
{
    return SceneRects::Centre(GetControlRect(ContinueNames::Tutorial));
}
