#pragma once
// Scripted input for the real program: the mouse and keys of the X server's test extension
// (XTest), aimed at the program's window. Points are client pixels of that window; each call
// sends its events and flushes them, so the program receives them in the order of the calls.
//
//   e2e::InputDriver input;                 // finds the window of class "Quillstream"
//   ASSERT_TRUE(input.Ready());
//   input.Click(200, 300);                  // move, press, release
//   input.Drag(400, 700, 400, 200, 12);     // press, 12 moves, release
//   input.Key(XK_Escape);

#include <string>

namespace e2e
{
class InputDriver
{
public:
    explicit InputDriver(const std::string& windowClass = "Quillstream");
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // False without a display, without the test extension or without a viewable window.
    bool Ready() const { return ready_; }
    // The window's client size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Where the client area lies on the screen.
    int Left() const { return left_; }
    int Top() const { return top_; }

    void Move(int x, int y);
    // Moves to the point, then presses the left button.
    void Press(int x, int y);
    // Moves to the point, then releases the left button.
    void Release(int x, int y);
    void Click(int x, int y);
    // Press at the start, `steps` evenly spaced moves to the end, release at the end.
    void Drag(int x0, int y0, int x1, int y1, int steps);
    // Press and release of the key with that X keysym (such as XK_Escape).
    void Key(unsigned long keysym);

private:
    void Button(bool down);

    void* display_ = nullptr;
    int screen_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool ready_ = false;
};
} // namespace e2e
