#pragma once

#include "game/dialogs/CharacterDialog.h"

#include <array>
#include <cstddef>
#include <string>

class ButtonWithNonUniformText;
class GameRequestControl;
class StateButton;
struct GameRequestRow;

// The social requests between the player and friends: four tabs (inbox, send, ask, invite) over
// one request list, a select-all box, a button that accepts the checked rows, and on the invite
// tab the invitation with the two characters. The opener sets the tab and the parent.
class MessagesScene : public CharacterDialog
{
public:
    // The tab field: which list the dialog shows.
    static constexpr int SendTab = 0;
    static constexpr int AskTab = 1;
    static constexpr int InboxTab = 2;
    static constexpr int InviteTab = 3;
    // The tab buttons by place 1..4 (index 0..3): inbox, send, ask, invite.
    static constexpr int kPlaces = 4;

    MessagesScene();

    // Shown with the tab's button and the select-all box on and every enabled row checked.
    void Show() override;
    void Draw(const float* tint) override;
    // A press on a row's check box toggles the row and goes no further.
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;

    // The list shows the tab's list, checked as the select-all box says, its names fitted.
    void SelectTab();
    // Row i's place minus the top-left corner of "rect_row": every part of the row is drawn at
    // its control moved by this.
    Engine::Point GetRowOffset(size_t index) const;
    // Toggles the row whose visible check box holds the point; whether one was hit.
    bool HitRowCheckbox(const Engine::Point& point);
    // The picture of tab place k (1..4), "_hl" while that tab's button is on.
    std::string GetTabTexture(int place) const;
    // Centre of "rect_tab" + k minus the centre of "rect_tab1".
    Engine::Point GetTabOffset(int place) const;
    // "send", "ask", "inbox" or "invite".
    const char* GetTabWord() const;
    // "short" on the send and ask tabs, "long" on the others.
    const char* GetListSize() const;
    // Fits every row's name lines into "rect_name"; the name scale is the smallest fitting
    // scale of all lines.
    void FitNames();
    void DrawRow(size_t index);

    // The tab shown by a tab place (1..4), and the reverse.
    static int TabOfPlace(int place);
    static int PlaceOfTab(int tab);

    // Owned by the GUI registry.
    GameRequestControl* RequestList = nullptr;
    std::array<StateButton*, kPlaces> TabButtons{};
    StateButton* SelectAllBox = nullptr;
    ButtonWithNonUniformText* AllButton = nullptr;
    ButtonWithNonUniformText* InviteButton = nullptr;
    int Tab = SendTab;
    float NameScale = 1.0f;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;

private:
    void DrawScrollBar();
    void DrawTabPictures();
    void DrawRowAvatar(const GameRequestRow& row, const Engine::Point& offset);
    void DrawRowLine(const std::u16string& text, const char* place, const Engine::Point& offset);

    // The tab buttons' on states before the release toggled one.
    std::array<bool, kPlaces> tabsWereOn_{};
};

MessagesScene& TheMessagesScene();
