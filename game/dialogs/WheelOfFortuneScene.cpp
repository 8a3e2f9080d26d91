/*
 * Runs a wheel whose result is settled when a spin begins, not when it is stopped. The start
 * button leads to Spin, whose purchase callback rotates the rewards into the sectors and starts
 * the loop; the next click leads to Stop, which lets the loop run out into the end animation, and
 * that animation's completion calls ApplyReward. Spinning and Stopping carry this sequence and
 * decide which clicks count and which buttons show. Moves won here also change the running level
 * and make the game scene the parent to go back to.
 */
#include "game/dialogs/WheelOfFortuneScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/DialogNames.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <cmath>
#include <string>

WheelOfFortuneScene::WheelOfFortuneScene()
    : DialogScene(SceneId::WheelOfFortune, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("wheel");
    LayoutName = "scene_wheel";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

WheelOfFortuneScene& TheWheelOfFortuneScene()
{
    // Built on the first call and kept until the program ends, so the spin count, the offset and
    // the animation pointer outlive each closing of the dialog.
    static WheelOfFortuneScene scene;
    return scene;
}

// Spins rises only in Stop, so while a wheel is turning this is still the price of that spin, and
// afterwards the price of the next.
int32_t WheelOfFortuneScene::NextPrice() const
{
    return GameplaySettings::GetWheelSpinCost(Spins);
}

// With Offset 3, sector 0 takes rewards[3], sector 4 takes rewards[7] and sector 5 wraps round to
// rewards[0]. The new offset may equal the old one.
void WheelOfFortuneScene::ShuffleSectors()
{
    Offset = Engine::GameRand() % kSectorCount;
    const std::vector<int32_t>& rewards = GameplaySettings::WheelReward;
    for (int i = 0; i < kSectorCount; ++i)
    {
        const size_t at = static_cast<size_t>((i + Offset) % kSectorCount);
        // The bound is the list's real size, so a short list leaves None in a sector instead of
        // reading past its end.
        int32_t type = at < rewards.size() ? rewards[at] : None;
        if (type == Move1Booster1 && !BoosterHost::IsUnlocked(kLineBonusBooster))
        {
            type = Move1;
        }
        Sectors[static_cast<size_t>(i)] = type;
    }
}

void WheelOfFortuneScene::StartRotateLoop()
{
    if (WheelAnimation == nullptr)
    {
        WheelAnimation =
            GameAnimations::Play(0.0f, WheelNames::Skeleton, WheelNames::RotateLoop, true);
        if (WheelAnimation != nullptr)
        {
            // Kept across openings and levels; only the cache's rebuild lets it go.
            WheelAnimation->reusable = false;
            WheelAnimation->keepAcrossScenes = true;
        }
    }
    else
    {
        WheelAnimation->Play("", WheelNames::RotateLoop, true);
    }
    if (WheelAnimation == nullptr || !WheelAnimation->playing)
    {
        return;
    }
    // A callback left from an earlier ending would otherwise be able to grant a reward while the
    // new loop is turning.
    WheelAnimation->completionCallback = nullptr;
    WheelAnimation->Advance(0.01f);
    // The duration is in milliseconds and the track time in seconds. An angle of 135 gives a share
    // of 0.375, so a loop of 2000 ms starts at 0.75 s.
    const float share = std::clamp(TurnAngle / 360.0f, 0.0f, 1.0f);
    WheelAnimation->SetTrackTime(share * WheelAnimation->GetDuration() / 1000.0f);
}

void WheelOfFortuneScene::StartRotateEnd()
{
    if (WheelAnimation == nullptr)
    {
        return;
    }
    // The state may be missing or track 0 empty; the loop is then left as it is and the end
    // animation is still queued.
    Skeletal::TrackEntry* entry =
        WheelAnimation->GetState() != nullptr ? WheelAnimation->GetState()->GetCurrent(0) : nullptr;
    const float lengthMs = WheelAnimation->GetAnimationLength(WheelNames::RotateLoop);
    if (entry != nullptr && lengthMs > 0.0f)
    {
        // The loop ends its current turn from the same phase, with nothing after it but the end.
        const float phase = std::fmod(entry->trackTime * 1000.0f, lengthMs) / lengthMs;
        // After 5.5 s of a 2000 ms loop the phase is 1500 / 2000 = 0.75. If the animation runs
        // from 0 to 2 s, the entry is set to 1.5 s and has half a second left to play.
        const float time = phase * (entry->animationEnd - entry->animationStart);
        // The last times too, or the queued end would start as late as the loop had run.
        entry->trackTime = entry->nextTrackLast = time;
        entry->nextAnimationLast = entry->animationStart + time;
        // Without this the entry would go on repeating instead of finishing at the end of the
        // present turn.
        entry->loop = false;
    }
    WheelAnimation->QueueAnimation(WheelNames::RotateEnd, false);
    WheelAnimation->completionCallback = &WheelOfFortuneScene::OnRotateEnd;
    // Comes back as the untyped argument of OnRotateEnd, which casts it to this same class, so
    // nothing else may be stored here while that callback is set.
    WheelAnimation->completionUser = this;
}

void WheelOfFortuneScene::OnRotateEnd(Engine::SpineAnimation& animation, void* scene)
{
    // Cleared before the reward is given, so that one stop cannot pay out twice through a later
    // completion of the same instance.
    animation.completionCallback = nullptr;
    if (scene != nullptr)
    {
        static_cast<WheelOfFortuneScene*>(scene)->ApplyReward();
    }
}

// Nothing about the wheel changes here directly: the shuffle, the animation and the flags are all
// in GrantFirst, so a purchase that does not run it leaves the wheel idle.
void WheelOfFortuneScene::Spin()
{
    DiamondPurchase purchase;
    purchase.Price = NextPrice();
    purchase.Kind = static_cast<int>(SpendPlace::WheelOfFortune);
    purchase.Item = 0;
    purchase.SaveBeforeReport = true;
    purchase.GrantFirst = [this]
    {
        const int32_t old = Offset;
        ShuffleSectors();
        // The distance forward from the old offset, wrapped at the sector count: from 6 to 1 is 1
        // + 8 - 6 = 3 steps, or 135 degrees. The initial offset of -1 gives 1 to 8 steps, and 8
        // steps make 360 degrees, a full share of the loop. ShuffleSectors overwrites Offset, so
        // the old value is taken first.
        const int32_t steps = Offset >= old ? Offset - old : Offset + kSectorCount - old;
        // 45 degrees is one of eight sectors, so this factor depends on kSectorCount. The angle
        // must be set before StartRotateLoop reads it.
        TurnAngle = static_cast<float>(steps) * 45.0f;
        StartRotateLoop();
        Spinning = true;
        Stopping = false;
    };
    BuyWithDiamonds(purchase);
}

void WheelOfFortuneScene::Stop()
{
    // Reported before Spins is raised, so the price is that of the spin now ending. Sectors[0]
    // already holds its reward.
    Analytics::OnWheelSpin(NextPrice(), Sectors[0], GetCurrentLevelId());
    ++Spins;
    // A wheel the cache rebuild took away turns again first, so the stop still ends in a reward.
    if (WheelAnimation == nullptr)
    {
        StartRotateLoop();
    }
    StartRotateEnd();
    Stopping = true;
}

void WheelOfFortuneScene::ApplyReward()
{
    // Both flags fall before the reward is looked at, so the early returns, the one for an unknown
    // reward included, leave the wheel ready for another spin.
    Spinning = false;
    Stopping = false;
    const int32_t reward = Sectors[0];
    const LevelId level = GetCurrentLevelId();
    // Keeps the purse, the statistics and the resource report in step, then saves. Only lives and
    // diamonds pass through it; moves go to the level instead.
    const auto earn = [&](int purse, int amount)
    {
        Settings::Money[purse] += amount;
        TheStatistics().MoneyEarned[static_cast<size_t>(purse)] += amount;
        Analytics::BroadcastResourceGained(
            {purse, amount, static_cast<int>(GainReason::Wheel), level});
        Settings::Save();
    };
    switch (reward)
    {
    case Life:
        earn(Settings::LivesPurse, 1);
        return;
    case Diamond1:
    case Diamond2:
        earn(Settings::DiamondsPurse, reward == Diamond1 ? 1 : 2);
        return;
    case Move1:
    case Move2:
    case Move1Booster1:
        break;
    default:
        return;
    }
    const int32_t amount = reward == Move2 ? 2 : 1;
    // The same amount is given as moves and as seconds: Move2 passes 2 and 2.0, the other two
    // rewards 1 and 1.0.
    TheLevelDesc.AddMovesOrTime(amount, static_cast<float>(amount));
    if (QSField* board = ChainBoard())
    {
        board->EndBonusesStarted = false;
        if (reward == Move1Booster1)
        {
            // Only counted here. The bonus reaches the board when OnButton calls
            // PlacePendingBonuses as the wheel is closed.
            ++board->PendingBonusCounts[BonusIndex(kLineBonusKind)];
        }
        board->SetState(QSField::Input);
    }
    Analytics::OnBoosterGained(AnalyticsItem::ExtraMovesAfterLevel, 1,
                               static_cast<int>(GainReason::Wheel), level);
    MovesRewardApplied = true;
    // True for the first moves reward won over the offer. A later one finds the game scene already
    // set as Parent, so the offer is not left twice.
    if (Parent != nullptr && Parent != SceneManager::Scene(SceneId::Game))
    {
        // The offer closes without ending the level; closing the wheel goes straight back to it.
        TheContinueGameScene().Leave(true);
        DestroyControls();
        CreateControls();
        Parent = SceneManager::Scene(SceneId::Game);
    }
}

void WheelOfFortuneScene::ForgetWheelAnimation()
{
    // Only the pointer is dropped, as the cache owns the instance. Until a new one is made
    // DrawWheel draws nothing; a later Spin or Stop makes it.
    WheelAnimation = nullptr;
}

void WheelOfFortuneScene::Show()
{
    BaseScene::Show();
    // Spinning, Stopping and Spins are left alone, because the offer's free spin may already be
    // turning when the wheel opens.
    MovesRewardApplied = false;
}

void WheelOfFortuneScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        StartStopButton =
            CreateButtonWithText(ControlId::Stop, WheelNames::Stop, WheelNames::StopHl, "", none);
        ToGameButton = CreateButtonWithText(ControlId::ContinueGame, WheelNames::ToGame,
                                            WheelNames::ToGameHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    const std::u16string stop = Engine::StringTable::Get("wheel_stop");
    if (Stopping)
    {
        // While stopping, the normal and highlighted states share one place, picture and text, so
        // a press does not change the button's look.
        PlaceButton(StartStopButton, WheelNames::Stop, WheelNames::Stop, none);
        SetButtonTextures(StartStopButton, WheelNames::Gray, WheelNames::Gray);
        SetButtonLabel(StartStopButton, stop, WheelNames::StopGrayText, WheelNames::StopGrayText, 0,
                       none);
    }
    else
    {
        PlaceButton(StartStopButton, WheelNames::Stop, WheelNames::StopHl, none);
        SetButtonTextures(StartStopButton, DialogNames::Green, DialogNames::GreenHl);
        SetButtonLabel(StartStopButton, stop, WheelNames::StopText, WheelNames::StopHlText, 0,
                       none);
    }
    if (!Spinning)
    {
        // Replaces the stop text set just above in label 0; label 1 holds the price.
        SetButtonLabelFromKey(StartStopButton, "wheel_start", WheelNames::StartText,
                              WheelNames::StartHlText, 0, none);
        const std::string price = std::to_string(NextPrice());
        // Widening character by character is enough because the price is made of plain ASCII
        // digits.
        SetButtonLabel(StartStopButton, std::u16string(price.begin(), price.end()),
                       WheelNames::DiamondNumber, WheelNames::DiamondNumberHl, 1, none);
    }
    else if (!Stopping)
    {
        SetButtonLabel(StartStopButton, u"", WheelNames::DiamondNumber, WheelNames::DiamondNumberHl,
                       1, none);
    }
    PlaceButton(ToGameButton, WheelNames::ToGame, WheelNames::ToGameHl, none);
    SetButtonTextures(ToGameButton, WheelNames::Yellow, WheelNames::YellowHl);
    SetButtonLabelFromKey(ToGameButton, "wheel_togame", WheelNames::ToGameText,
                          WheelNames::ToGameHlText, 0, none);
    CreateResourceButtons();
}

void WheelOfFortuneScene::ForgetButtons()
{
    StartStopButton = nullptr;
    ToGameButton = nullptr;
}

void WheelOfFortuneScene::Update()
{
    BaseScene::Update();
    UpdateResourceButtons();
    if (CloseButton != nullptr)
    {
        // Before a moves reward the dialog can be closed while the wheel turns, but not once it is
        // stopping. After one, closing waits until the wheel is idle, as the button to the game
        // does.
        CloseButton->Visible = MovesRewardApplied ? !Spinning : !Stopping;
    }
    if (ToGameButton != nullptr)
    {
        ToGameButton->Visible = MovesRewardApplied && !Spinning;
    }
}

bool WheelOfFortuneScene::OnButton(GUIElement* clicked)
{
    // A forgotten button pointer is null too, so a null click would match StartStopButton and
    // start a spin.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == StartStopButton)
    {
        // Idle starts a spin and turning stops it; a click while the wheel is stopping matches
        // neither branch and is ignored.
        if (!Spinning && !Stopping)
        {
            Spin();
        }
        else if (Spinning && !Stopping)
        {
            Stop();
        }
    }
    else if (clicked == CloseButton || clicked == ToGameButton)
    {
        // Placed before going back, so that a line bonus won here is on the board when the level
        // goes on.
        if (QSField* board = ChainBoard())
        {
            board->PlacePendingBonuses();
        }
        OnBack();
        // Gone with its buttons: the shared close must not go back a second time.
        return true;
    }
    return false;
}

void WheelOfFortuneScene::Draw(const float*)
{
    if (State != StateInactive)
    {
        DrawWheel(GetControlRect(WheelNames::Wheel));
    }
    DrawControl(DialogNames::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get("wheel_try_your_luck"), DialogNames::Header, true,
                   false);
    GUIButtonManager::DrawSceneControls(this, 0);
    // Drawn after the scene's controls so that it lies over the button, and left out for a free
    // spin or a turning wheel.
    if (!Spinning && NextPrice() > 0)
    {
        DrawControlColored(WheelNames::DiamondPicture, WheelNames::Diamond);
    }
    DrawResourceBar();
}

void WheelOfFortuneScene::DrawWheel(const Engine::Rect& target)
{
    if (WheelAnimation == nullptr)
    {
        return;
    }
    WheelPosition = SceneRects::Centre(target);
    Engine::Rect own;
    WheelAnimation->GetSlotRect(own, WheelNames::Wheel, WheelPosition);
    const float ownWidth = std::fabs(own.x1 - own.x0);
    if (ownWidth > 0.0f)
    {
        // The slot is measured at the present scale, so the ratio is multiplied by that scale. A
        // target of 300 over a slot of 150 at scale 0.5 gives 1.0; the next frame measures 300 and
        // stays at 1.0.
        const float scale =
            std::fabs(target.x1 - target.x0) / ownWidth * WheelAnimation->rootScaleX;
        WheelAnimation->SetScale(scale, scale);
    }
    // The wheel scene's own controls, laid out at start-up, also when the offer draws it.
    const GUIControl* sector = FindControl(WheelNames::SectorPicture);
    Engine::Texture* sectorTexture = sector != nullptr ? sector->Texture : nullptr;
    for (int i = 1; i <= kSectorCount; ++i)
    {
        DrawTextureAt(WheelNames::Sector + std::to_string(i), WheelAnimation, WheelPosition,
                      sectorTexture);
    }
    // A second pass, so that every reward picture lies over all the sectors; the hub follows last.
    // Slot names count from 1 and Sectors from 0, so slot 1 shows the reward that will be paid.
    for (int i = 1; i <= kSectorCount; ++i)
    {
        const int32_t type = Sectors[static_cast<size_t>(i - 1)];
        if (type < None || type > Move1Booster1)
        {
            // An unknown reward shows no picture.
            continue;
        }
        Engine::Texture* picture = Engine::TextureManager::GetTexture(
            WheelNames::RewardPicture + std::to_string(type) + ".png");
        if (picture == nullptr)
        {
            continue;
        }
        DrawTextureAt(WheelNames::Image + std::to_string(i), WheelAnimation, WheelPosition,
                      picture);
    }
    DrawTextureAt(WheelNames::Centre, WheelAnimation, WheelPosition, nullptr);
}
