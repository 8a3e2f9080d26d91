/*
 * Shows the social requests as a tabbed list and passes touches and clicks to it. Tab decides what
 * is shown: it is copied into the request list's ListKind, after which the rows are rebuilt,
 * checked and have their names fitted, in that order. Draw then places every part of a row by
 * moving the layout's single template row by GetRowOffset. Places count from 1 in screen order
 * while Tab values follow the list kinds, so TabOfPlace and PlaceOfTab must be used to cross
 * between them. The list and button pointers are valid only between LayOutButtons(true) and
 * ForgetButtons.
 */
#include "game/dialogs/MessagesScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/GameRequestControl.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/GameRequest.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/StateButton.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

using namespace MessagesNames;

// The control ids of the tab buttons by place: inbox, send, ask, invite.
constexpr int kTabIds[MessagesScene::kPlaces] = {ControlId::MessagesTab, ControlId::SendLivesTab,
                                                 ControlId::AskLivesTab, ControlId::InviteTab};
// Indexed by the Tab value, not by place, so the order differs from kTabIds: Tab 2 is "inbox",
// though the inbox button has index 0.
constexpr const char* kTabWords[] = {"send", "ask", "inbox", "invite"};
// The sample that sets how small a fitted name may be.
constexpr const char16_t* kNameSample = u"ABCDEFGHIJ";

std::string PlaceName(int place)
{
    return std::string(TabPlace) + std::to_string(place);
}

// The social platform object, none on this desktop.
Engine::FacebookImpl* SocialPlatform()
{
    // Null either when there is no Facebook object or when it has no platform behind it; callers
    // test for both with one check.
    Engine::Facebook* social = Engine::Facebook::Instance();
    return social != nullptr ? social->Impl.get() : nullptr;
}

} // namespace

MessagesScene::MessagesScene()
    : CharacterDialog(SceneId::Messages, Placement::Screen, AnimNames::InviteFriendsCharacters)
{
    DescNames.push_back("common2");
    DescNames.push_back("messages");
    DescNames.push_back("scroll");
    LayoutName = "scene_messages";
}

MessagesScene& TheMessagesScene()
{
    static MessagesScene scene;
    return scene;
}

int MessagesScene::TabOfPlace(int place)
{
    // Place 1 gives InboxTab (2), place 2 SendTab (0), place 3 AskTab (1) and place 4 InviteTab
    // (3). A place outside 1..4 reads as the send tab instead of running off the table.
    constexpr int tabs[] = {InboxTab, SendTab, AskTab, InviteTab};
    return place >= 1 && place <= kPlaces ? tabs[place - 1] : SendTab;
}

// Searches TabOfPlace, so the two directions cannot disagree. A Tab of 7 matches no place and
// falls back to PlaceOfTab(SendTab), which finds place 2; the recursion ends there as long as
// SendTab stays in the table.
int MessagesScene::PlaceOfTab(int tab)
{
    for (int place = 1; place <= kPlaces; ++place)
    {
        if (TabOfPlace(place) == tab)
        {
            return place;
        }
    }
    return PlaceOfTab(SendTab);
}

void MessagesScene::Show()
{
    DialogScene::Show();
    // Places start at 1 and the button array at 0: SendTab is place 2, so index 1 is lit.
    const int shown = PlaceOfTab(Tab) - 1;
    for (int index = 0; index < kPlaces; ++index)
    {
        if (TabButtons[index] != nullptr)
        {
            TabButtons[index]->SetOn(index == shown);
        }
    }
    if (SelectAllBox != nullptr)
    {
        // The box and the rows are set together, so that the box tells the truth about the rows.
        // Rows that are not enabled keep their mark.
        SelectAllBox->SetOn(true);
    }
    if (RequestList != nullptr)
    {
        RequestList->CheckAll(true);
    }
}

// With create set, builds the controls and the list; otherwise it only moves the existing ones to
// the current layout. The null tests on the second path matter because the pointers are empty
// before creation and after ForgetButtons.
void MessagesScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    const Engine::Rect listRect = GetControlRect(Clip);
    const Engine::Rect rowTemplate = GetControlRect(Row);
    const bool invite = Tab == InviteTab;

    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close_hl", "", none);
    }
    PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close_hl", none);

    for (int index = 0; index < kPlaces; ++index)
    {
        // All four tab buttons use the controls of the first tab, shifted by the distance to their
        // own place.
        const Engine::Point offset = GetTabOffset(index + 1);
        if (create)
        {
            TabButtons[index] = CreateStateButton(kTabIds[index], TabNormal, TabHl, "", offset);
        }
        PlaceButton(TabButtons[index], TabNormal, TabHl, offset);
    }

    if (create)
    {
        SelectAllBox = CreateStateButton(ControlId::CheckAll, SelectAllOff, SelectAllOn, "", none);
    }
    PlaceButton(SelectAllBox, SelectAllOff, SelectAllOn, none);
    if (SelectAllBox != nullptr)
    {
        SelectAllBox->Visible = !invite;
    }

    if (create)
    {
        SetButtonTextures(SelectAllBox, "cmn_checkbox_off", "cmn_checkbox_on");
        auto list = std::make_unique<GameRequestControl>(this, listRect, rowTemplate);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. From then
        // on the registry owns the list, and this pointer must not be deleted here.
        RequestList = list.get();
        GUIButtonManager::Register(std::move(list));
        // The kind must be set before Rebuild, which picks the rows by it, and CheckAll must come
        // after, since rebuilt rows are unchecked. Tab can be copied directly because its values
        // match the list kinds; InviteTab is NoListKind and gives no rows.
        RequestList->ListKind = Tab;
        RequestList->Rebuild();
        RequestList->CheckAll(SelectAllBox != nullptr && SelectAllBox->IsOn());
        FitNames();
    }
    else if (RequestList != nullptr)
    {
        // The rows, their marks and the scroll offset survive a new layout; only the geometry is
        // renewed. TopLimit is the gap above row 0: a template at y 120 in a list starting at y
        // 100 gives 20.
        RequestList->ListRect = listRect;
        RequestList->RowTemplate = rowTemplate;
        RequestList->TopLimit = rowTemplate.y0 - listRect.y0;
    }

    if (create)
    {
        AllButton = CreateButtonWithText(ControlId::Accept, All, AllHl, "", none);
        InviteButton = CreateButtonWithText(ControlId::Invite, Invite, InviteHl, "", none);
    }
    PlaceButton(AllButton, All, AllHl, none);
    if (AllButton != nullptr)
    {
        SetButtonTextures(AllButton, "cmn_button_green", "cmn_button_green_hl");
        // Both the string key and the text places depend on the tab: AskTab uses
        // "messages_all_ask" and the places ending in "short".
        const std::string size = GetListSize();
        SetButtonLabelFromKey(AllButton, std::string("messages_all_") + GetTabWord(),
                              AllText + size, AllHlText + size, 0, none);
        AllButton->Visible = !invite;
    }
    PlaceButton(InviteButton, Invite, InviteHl, none);
    if (InviteButton != nullptr)
    {
        SetButtonTextures(InviteButton, Blue, BlueHl);
        SetButtonLabelFromKey(InviteButton, "messages_invite_button", InviteText, InviteHlText, 0,
                              none);
        InviteButton->Visible = invite;
    }
}

void MessagesScene::ForgetButtons()
{
    // Only the pointers are dropped; nothing is deleted, as the registry owns the list.
    RequestList = nullptr;
    TabButtons.fill(nullptr);
    SelectAllBox = nullptr;
    AllButton = nullptr;
    InviteButton = nullptr;
}

void MessagesScene::SelectTab()
{
    if (RequestList == nullptr)
    {
        return;
    }
    RequestList->ListKind = Tab;
    RequestList->Rebuild();
    // Rebuild has just cleared the marks, so the state of the select-all box is applied again to
    // the new rows.
    RequestList->CheckAll(SelectAllBox != nullptr && SelectAllBox->IsOn());
    // Last, because new rows come with empty name lines and NameScale still belongs to the
    // previous list.
    FitNames();
}

void MessagesScene::OnTouchDown(float x, float y)
{
    // A press that hits a check box is not passed on, so it neither starts a drag of the list nor
    // presses a control underneath.
    if (!HitRowCheckbox({x, y}))
    {
        GUIButtonManager::Press(x, y);
    }
}

void MessagesScene::OnTouchUp(float x, float y)
{
    for (int index = 0; index < kPlaces; ++index)
    {
        // Must be read before the base handles the release: by the time OnButton runs, the clicked
        // button has already toggled and IsOn no longer tells which tab was shown.
        tabsWereOn_[index] = TabButtons[index] != nullptr && TabButtons[index]->IsOn();
    }
    DialogScene::OnTouchUp(x, y);
}

bool MessagesScene::OnButton(GUIElement* clicked)
{
    // Without this test a null click would match an empty entry of TabButtons and the code below
    // would call through a null pointer.
    if (clicked == nullptr)
    {
        return false;
    }
    const auto tab = std::find(TabButtons.begin(), TabButtons.end(), clicked);
    if (tab != TabButtons.end())
    {
        const int index = static_cast<int>(tab - TabButtons.begin());
        for (int other = 0; other < kPlaces; ++other)
        {
            // Makes the toggles act as a radio group. Clicking the lit inbox tab turns it off on
            // release and this loop lights it again; tabsWereOn_[0] is true, so the list keeps its
            // scroll position and marks.
            TabButtons[other]->SetOn(other == index);
        }
        // The release has toggled the button: a click on the shown tab changes nothing.
        if (!tabsWereOn_[index])
        {
            Tab = TabOfPlace(index + 1);
            SelectTab();
        }
    }
    else if (clicked == SelectAllBox)
    {
        // The box has toggled already, so IsOn is the value the player has just chosen.
        RequestList->CheckAll(SelectAllBox->IsOn());
    }
    else if (clicked == AllButton)
    {
        RequestList->AcceptChecked();
    }
    else if (clicked == InviteButton)
    {
        // Without a social platform the click does nothing.
        if (Engine::FacebookImpl* platform = SocialPlatform())
        {
            platform->InviteFriends();
        }
    }
    return false;
}

Engine::Point MessagesScene::GetRowOffset(size_t index) const
{
    if (RequestList == nullptr || index >= RequestList->Rows.size())
    {
        return {};
    }
    const GameRequestRow& row = RequestList->Rows[index];
    const Engine::Rect rowTemplate = GetControlRect(Row);
    // With the template's corner at (40, 100) and the row at (40, 260) the offset is (0, 160). The
    // row's place comes from the list's Update, so drawing and hit testing both follow the scroll.
    return {row.X - rowTemplate.x0, row.Y - rowTemplate.y0};
}

bool MessagesScene::HitRowCheckbox(const Engine::Point& point)
{
    if (RequestList == nullptr)
    {
        return false;
    }
    const Engine::Rect clip = GetControlRect(Clip);
    const Engine::Rect tap = GetControlRect(CheckboxTap);
    bool hit = false;
    for (size_t index = 0; index < RequestList->Rows.size(); ++index)
    {
        // A row drawn as nothing has no box, and a box scrolled out of the list is not there
        // to press: the press goes on to the controls it lies over.
        const Engine::Rect box = SceneRects::Moved(tap, GetRowOffset(index));
        // Testing two opposite corners is enough to require the whole box inside the clip. With a
        // clip from y 100 to 500, a box from 480 to 520 cannot be pressed, even on its visible
        // half.
        if (RequestList->RowPlayer(RequestList->Rows[index]) == nullptr ||
            !RectContains(clip, {box.x0, box.y0}) || !RectContains(clip, {box.x1, box.y1}) ||
            !RectContains(box, point))
        {
            continue;
        }
        // ToggleRow leaves a row that is not enabled unchanged, but the press still counts as a
        // hit and is not passed on.
        RequestList->ToggleRow(static_cast<unsigned>(index));
        hit = true;
    }
    return hit;
}

std::string MessagesScene::GetTabTexture(int place) const
{
    if (place < 1 || place > kPlaces)
    {
        return std::string();
    }
    // Place 1 reads index 0; the range test above has to come first, since the cast would turn a
    // negative index into a huge one.
    const StateButton* button = TabButtons[static_cast<size_t>(place - 1)];
    std::string name = TabPictures[place - 1];
    if (button != nullptr && button->IsOn())
    {
        name += "_hl";
    }
    return name;
}

// Place 1 gives zero, so it serves as the template for the others: with centres at x 60 and 180,
// place 2 gets an x offset of 120.
Engine::Point MessagesScene::GetTabOffset(int place) const
{
    const Engine::Point first = SceneRects::Centre(GetControlRect(PlaceName(1)));
    const Engine::Point here = SceneRects::Centre(GetControlRect(PlaceName(place)));
    return {here.x - first.x, here.y - first.y};
}

const char* MessagesScene::GetTabWord() const
{
    // An unknown Tab reads as "send", which keeps the index inside the table and agrees with the
    // fallback of TabOfPlace.
    return Tab >= SendTab && Tab <= InviteTab ? kTabWords[Tab] : kTabWords[SendTab];
}

const char* MessagesScene::GetListSize() const
{
    return Tab == SendTab || Tab == AskTab ? "short" : "long";
}

void MessagesScene::FitNames()
{
    // A high starting value for the minimum below. Line scales of 0.9, 0.7 and 0.8 leave 0.7, and
    // all names are drawn at that size so that the rows look alike.
    NameScale = 100.0f;
    if (RequestList == nullptr)
    {
        return;
    }
    const std::u16string sample = kNameSample;
    const Engine::Rect rect = GetControlRect(Name);
    // FitText is handed no font, so the style of the name control is set before any name is
    // measured.
    ApplyControlTextStyle(1.0f, Name, false);
    const auto fit = [&](const std::u16string& name)
    {
        std::u16string fitted;
        float scale = 0.0f;
        Engine::FontManager::FitText(fitted, name, sample, rect, scale);
        NameScale = std::min(NameScale, scale);
        return fitted;
    };
    const bool inbox = RequestList->IsInbox();
    for (GameRequestRow& row : RequestList->Rows)
    {
        const Player* player = RequestList->RowPlayer(row);
        if (player == nullptr)
        {
            continue;
        }
        // An inbox row shows the full name on one line. Send and ask rows split it, and the last
        // name goes to the line that the cool-down takes over while the row is disabled.
        if (inbox)
        {
            row.FirstText = fit(player->FirstName + u" " + player->LastName);
            row.SecondText.clear();
        }
        else
        {
            row.FirstText = fit(player->FirstName);
            row.SecondText = fit(player->LastName);
        }
    }
}

void MessagesScene::Draw(const float*)
{
    DrawControl(Mount);
    // Cuts off rows that are partly scrolled out. It has to be popped before the scroll bar,
    // header and buttons, which are not confined to the list.
    Engine::Graphics::PushScissor(GetControlRect(Clip));
    const size_t rows = RequestList != nullptr ? RequestList->Rows.size() : 0;
    for (size_t index = 0; index < rows; ++index)
    {
        DrawRow(index);
    }
    Engine::Graphics::PopScissor();
    DrawScrollBar();
    DrawControl("cmn_mount_ribbon");
    DrawTextFitted(Engine::StringTable::Get(std::string("messages_header_") + GetTabWord()),
                   "rect_header", true, false);
    if (Tab != InviteTab)
    {
        DrawTextFitted(Engine::StringTable::Get("messages_all_label"), SelectAllText, false, false);
    }
    GUIButtonManager::DrawSceneControls(this, 0);
    // Drawn after the controls, so that this sign and the tab pictures lie on top of their
    // buttons.
    if (Tab == SendTab || Tab == AskTab)
    {
        DrawControl(AllSign);
    }
    else if (Tab == InviteTab)
    {
        DrawTextureAt(MiniBall, LayoutAnimation, LayoutOffset, nullptr);
        DrawCharacters();
        DrawTextFitted(Engine::StringTable::Get("messages_invite_text"), InviteMessage, true,
                       false);
        DrawControlColored(FacebookPicture, Facebook);
    }
    DrawTabPictures();
}

void MessagesScene::DrawScrollBar()
{
    if (RequestList == nullptr)
    {
        return;
    }
    const Engine::Rect list = RequestList->ListRect;
    const float content = RequestList->RowHeight() * static_cast<float>(RequestList->Rows.size());
    // No bar while everything fits: 5 rows of 80 fill a list 400 high exactly and show none, 6
    // rows need 480 and do. The absolute value makes the order of the rectangle's edges
    // irrelevant.
    if (content <= std::fabs(list.y1 - list.y0))
    {
        return;
    }
    DrawControlColored(LowerBorderPicture, LowerBorder);
    DrawControlColored(ScrollLinePicture, ScrollLine);
    const GUIControl* thumb = FindControl(ThumbPicture);
    if (thumb == nullptr)
    {
        return;
    }
    const Engine::Point top = SceneRects::Centre(GetControlRect(Thumb));
    const Engine::Point bottom = SceneRects::Centre(GetControlRect(ThumbBottom));
    const float fraction = RequestList->ScrollFraction;
    Engine::Color color = Engine::ColorWhite;
    // The thumb takes its alpha from the animated slot when the layout has an animation, so it
    // fades with the dialog, and from the layout control otherwise.
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(color, Thumb);
    }
    else if (const GUIControl* place = FindControl(Thumb))
    {
        color = place->Color;
    }
    // Interpolates between the two end places: centres at y 100 and 400 with a fraction of 0.25
    // put the thumb at y 175.
    thumb->Draw(color.a,
                {top.x + (bottom.x - top.x) * fraction, top.y + (bottom.y - top.y) * fraction});
}

void MessagesScene::DrawTabPictures()
{
    for (int place = 1; place <= kPlaces; ++place)
    {
        DrawControlOffset(GetTabTexture(place), GetTabOffset(place));
    }
}

void MessagesScene::DrawRow(size_t index)
{
    if (RequestList == nullptr || index >= RequestList->Rows.size())
    {
        return;
    }
    const GameRequestRow& row = RequestList->Rows[index];
    // Skips the row entirely, as HitRowCheckbox does, so that an invisible row has no box to
    // press. DrawRowAvatar relies on this test and does not repeat it.
    if (RequestList->RowPlayer(row) == nullptr)
    {
        return;
    }
    const GameRequest& request = *row.Request;
    const Engine::Point offset = GetRowOffset(index);
    const bool enabled = RequestList->IsRowEnabled(row);
    // The suffix selects both the picture and its place. Disabled wins over the check mark, so a
    // checked row under its cool-down does not look checked.
    const std::string state = enabled ? (row.Checked ? "on" : "off") : "disabled";
    if (const GUIControl* box = FindControl(CheckboxPicture + state))
    {
        box->DrawInRect(SceneRects::Moved(GetControlRect(CheckboxPlace + state), offset),
                        Engine::ColorWhite);
    }
    DrawRowAvatar(row, offset);
    DrawControlOffset(AvatarMount, offset);

    const Player* player = RequestList->RowPlayer(row);
    const std::u16string level =
        Engine::StringToWide(Engine::FormatDecimal(LevelId::FromName(player->CurrentLevel).number));
    ApplyControlTextStyle(1.0f, Level, false);
    DrawTextFittedAt(level, Level,
                     SceneRects::Centre(SceneRects::Moved(GetControlRect(Level), offset)), true,
                     true);

    DrawRowLine(row.FirstText, Name, offset);
    // The last name and the cool-down share the Timer place; drawing the name only on enabled rows
    // keeps them from overlapping.
    if (enabled && !row.SecondText.empty())
    {
        DrawRowLine(row.SecondText, Timer, offset);
    }
    const int32_t type = request.TypeIndex();
    if (RequestList->IsInbox())
    {
        const bool asks = type == GameRequest::AskLife;
        ApplyControlTextStyle(1.0f, Desc, false);
        DrawTextFittedAt(Engine::StringTable::Get(asks ? "messages_send" : "messages_accept"), Desc,
                         SceneRects::Centre(SceneRects::Moved(GetControlRect(Desc), offset)), true,
                         true);
        DrawControlOffset(asks ? LifeSend : LifeGot, offset);
    }
    else if (!enabled)
    {
        std::u16string left;
        // Worked out again on each draw, so the time left counts down while the dialog is open.
        Engine::FormatSeconds(Players::RequestCooldownLeft(request.From, request.To, type), left);
        DrawRowLine(left, Timer, offset);
    }
}

void MessagesScene::DrawRowAvatar(const GameRequestRow& row, const Engine::Point& offset)
{
    // The player must be present, which DrawRow has checked.
    Player* player = RequestList->RowPlayer(row);
    if (player->Avatar == nullptr)
    {
        // Only a picture already registered: the social adapter registers it when it arrives.
        player->Avatar = Engine::TextureManager::FindTexture(player->Id + ".jpg");
    }
    Engine::Texture* picture = player->Avatar;
    if (picture == nullptr)
    {
        if (Engine::FacebookImpl* platform = SocialPlatform())
        {
            // Asked again on each draw until the picture is registered; meanwhile the default
            // avatar is shown. The platform gets the id without its prefix, while the texture
            // lookup uses the full id.
            platform->RequestPicture(GameFacebook::StripIdPrefix(player->Id),
                                     static_cast<int32_t>(CellSize));
        }
        picture = GameTextures::AvatarTexture;
    }
    const Engine::Rect place = SceneRects::Moved(GetControlRect(Avatar), offset);
    Engine::Graphics::BindTexture(picture);
    Engine::Graphics::DrawRect(SceneRects::Centre(place), SceneRects::Size(place),
                               {0.0f, 0.0f, 1.0f, 1.0f}, Engine::ColorWhite);
}

void MessagesScene::DrawRowLine(const std::u16string& text, const char* place,
                                const Engine::Point& offset)
{
    Engine::Font* font = ApplyControlTextStyle(1.0f, place, false);
    // Style comes first because it supplies the font. Text is then drawn at the common NameScale,
    // not at a scale fitted to this line, which goes for the cool-down as well.
    if (font == nullptr || NameScale <= 0.0f || text.empty())
    {
        return;
    }
    const Engine::Rect rect = SceneRects::Moved(GetControlRect(place), offset);
    // Starts at the left edge, at mid-height: a place from y 200 to 240 gives y 220.
    font->DrawText(text, {rect.x0, (rect.y0 + rect.y1) * 0.5f}, NameScale, NameScale, false, true,
                   false);
}
