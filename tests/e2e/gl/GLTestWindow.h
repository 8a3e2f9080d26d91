#pragma once
// The one window with its GL context and renderer that a GL test suite draws into, as the game
// has one; and the clean frame every test starts from.

namespace GLTesting
{
// Creates the window, shows it, makes the renderer and initialises the graphics layer; false
// when the context could not be made.
bool OpenWindow();
// Shuts the renderer down and destroys the window.
void CloseWindow();
// Fresh render state, the full viewport and an opaque black frame with no texture bound.
void BeginFrame();
} // namespace GLTesting
