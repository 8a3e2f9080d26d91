#pragma once

#include "support/TempFolder.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace e2e
{
// A fresh run folder (with "data" inside) and a fresh XDG data home for one start of the game,
// removed again with the folders.
struct RunFolders
{
    Engine::Testing::TempFolder folder;
    std::filesystem::path root;
    std::filesystem::path run;
    std::filesystem::path data;
    std::filesystem::path dataHome;

    explicit RunFolders(const std::string& name);
    std::filesystem::path UserFolder() const { return dataHome / "Brimlow" / "Quillstream"; }
};

// The real game started in a run folder, with its output kept in a log file.
class GameProcess
{
public:
    explicit GameProcess(const RunFolders& folders);
    ~GameProcess();

    pid_t Pid() const { return pid_; }
    bool Running();
    // Sends a signal and waits for the exit; returns the exit status, or -1 on a time-out
    // or an abnormal end.
    int Stop(int signal, std::chrono::seconds timeout);
    std::string Output() const;

    // The game's message box (its own, of class "QuillstreamMessage") is on the screen.
    static bool ShowsMessageBox();
    // The box's title; "" without a box.
    static std::string MessageBoxTitle();
    // Answers the box as a person at the keyboard would, with Return or the key of that X keysym;
    // false without a box.
    static bool AnswerMessageBox();
    static bool AnswerMessageBox(unsigned long keysym);
    // Clicks the box's button where the screen shows it; false without a box or a button.
    static bool ClickMessageBoxButton();
    // A test that expects message boxes says so and answers them. Otherwise a box still on the
    // screen when the game is stopped or dropped fails the test: nobody would answer it.
    void ExpectMessageBoxes() { boxesExpected_ = true; }

private:
    void FailOnUnexpectedMessageBox();

    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
    bool boxesExpected_ = false;
    std::filesystem::path log_;
};

// Polls a condition every 50 ms until it holds or the time-out passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Whether the X display shows a mapped window of the given class.
bool HasMappedWindowOfClass(const std::string& windowClass);
// Destroys that window as another X client (not the window manager) would; false without one.
bool DestroyWindowOfClass(const std::string& windowClass);
} // namespace e2e
