#pragma once
// A level played for a while as a player plays it, to find the kept picture's worst frame: a
// chain drawn over the board's best move, one cell a frame, after a rest at the board; the
// program's frames run on its own clock. After each program frame the same moment is drawn with
// every saving, with the steady runs' picture but not the last frame's, and without either, and
// beside them a bare frame, a frame of one copy of a window-sized picture and a frame of one
// blended layer over the whole window; the six take each place of a frame's turn as often (the
// steady runs' picture counts the frames of both kinds that keep it, each frame twice). The frames
// in motion (a chain drawn, or the board in any state but waiting for the player) are told from
// those at rest.

#include "FrameMeter.h"
#include "LayerFrame.h"

#include "Engine/Platform/Window.h"
#include "game/board/CellList.h"

#include <GL/glew.h>

#include <functional>
#include <vector>

class PlayRun
{
public:
    // Plays for the game time given; restart starts the level again once it has ended.
    PlayRun(double seconds, std::function<void()> restart);
    ~PlayRun();

    // After each of the program's frames; true once the time is played.
    bool AfterFrame(Engine::Window& window);
    void Report() const;

private:
    enum Kind
    {
        // Every saving: the steady runs' picture and the last frame's.
        WithPicture,
        // The steady runs' picture alone.
        SteadyOnly,
        WithoutPicture,
        Copy,
        Bare,
        Layer,
        KindCount,
    };

    Sample Measure(Kind kind, Engine::Window& window);
    // A cleared frame, with one copy of a picture of the window's size for Copy.
    void DrawBare(bool copy);
    // The median and the worst over the frames in motion, or at rest, of a kind's cpu over the
    // layer frame of the same turn, and its draws.
    void ReportFrames(const char* name, bool motion) const;
    // The player's next touch: a press on a chain's first cell, a move onto its next, a release.
    void Play();

    double seconds_;
    std::function<void()> restart_;
    double gameMs_ = 0.0;
    int frames_ = 0;
    int chains_ = 0;
    int restFrames_ = 0;
    int awayFrames_ = 0;
    std::vector<BoardPoint> chain_;
    size_t nextCell_ = 0;
    FrameMeter meter_;
    std::vector<Sample> samples_[KindCount];
    // Whether the frame drawn with the kept picture made the picture anew.
    std::vector<bool> madePicture_;
    // Whether the program's frame was in motion: a chain drawn, the board not waiting.
    std::vector<bool> motion_;
    std::vector<bool> atBoard_;
    LayerFrame layerFrame_;
    GLuint pictureFramebuffer_ = 0;
    GLuint pictureColor_ = 0;
};
