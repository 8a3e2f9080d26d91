#pragma once
// What the frame benchmark measures of a frame: the process's CPU time, the main thread's, the wall
// time, the pixels shaded and the fragments rasterised (GL queries), and the GL draw calls.

#include <GL/glew.h>

#include <cstdint>
#include <vector>

double CpuMs();
// The main thread alone: the game, the drawing calls and the waits, without the rasteriser's
// threads.
double MainThreadMs();
double WallMs();
double Median(std::vector<double> values);
// The renderer's GL draw calls so far, the kept picture's copies among them.
uint64_t DrawCalls();
// The copies of the kept picture and of the last frame's into the window so far, whole.
uint64_t PictureCopies();
// The kept pictures made anew so far.
uint64_t PicturesMade();

// One frame's figures.
struct Sample
{
    double cpuMs = 0.0;
    double mainMs = 0.0;
    double wallMs = 0.0;
    double screens = 0.0;
    // Fragments rasterised in screens (GL_FRAGMENT_SHADER_INVOCATIONS as Mesa counts them: those
    // a depth test leaves out before shading, or a discard drops, included).
    double invoked = 0.0;
    double draws = 0.0;
};

// The figures of a frame, from one Begin to the following End.
class FrameMeter
{
public:
    void Begin();
    Sample End();

private:
    GLuint query_ = 0;
    GLuint invocations_ = 0;
    double cpu_ = 0.0;
    double main_ = 0.0;
    double wall_ = 0.0;
    uint64_t draws_ = 0;
    uint64_t copies_ = 0;
};
