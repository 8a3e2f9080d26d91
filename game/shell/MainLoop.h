#pragma once

#include "Engine/Platform/Clock.h"
#include "Engine/Platform/MessageQueue.h"
#include "game/scenes/MainLoopShared.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class Window;
}

// The data folder and the per-user save folder, set once by MainLoop::Run.
extern std::string DataPath;
extern std::string UserPath;

// The program's entry and heartbeat: window, folders, language, the message loop with one
// frame in each idle pass, and the ordered exit. The state the scenes share of it is the scene
// framework's (game/scenes/MainLoopShared.h); they ask its services through SceneRequests.
namespace MainLoop
{
extern Engine::UnixTime ClockBase;
extern bool ClockStarted;
extern int32_t LastFrameMs;
extern uint32_t FrameDelta;
extern bool LeftButtonHeld;
extern bool TrackLeaveArmed;
// Set when the start cannot go on (no data folder, no shaders): the exit then saves nothing,
// since nothing was read, and the program ends with kStartFailedStatus.
extern bool StartFailed;
constexpr int kStartFailedStatus = 1;
// The longest step a frame may take.
constexpr float kMaxFrameStepMs = 66.0f;

// The program's loop. A frame benchmark watches it through afterFrame, called after every frame
// with the window the frame was shown in; the program passes none.
int Run(const std::function<void(Engine::Window&)>& afterFrame = {});
// The services the scenes ask for through SceneRequests (game/scenes/SceneRequests.h says what
// each does).
void Quit();
void ApplyFullScreen(bool on);
void ReleaseCachedInstanceUsers();
// Lets every scene and the resource bar go of the instances the skeleton cache holds, as the exit
// does before emptying it.
void ReleaseScenesAtExit();
void LeaveScenesForNewScreen();
void EmptySkeletonCache();
void EnterLoadingForNewScreen();
void Update();
void Render();
void StartUp();
void OnExit();
void Shutdown();
// Says why the start cannot go on, in the log and a message box, and ends the loop.
void FailStart(const std::string& reason);
std::string GetDataPath();
std::string GetUserPath();
void ChooseLanguage();
intptr_t WindowProc(Engine::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The parts of a frame, exposed for the tests that drive them.
void AdvanceFrameClock();
void RunFrame(Engine::Window* window);
// One pass at a time until a quit message: a pass that takes a message dispatches it; only a
// pass that took none runs a frame.
void RunMessageLoop(Engine::MessageSource& source,
                    const std::function<void(const Engine::Message&)>& dispatch,
                    const std::function<void()>& frame);
// The custom cursor size for a board cell size.
int CursorSizeForCell(int cellSize);
// The window was resized from outside: the game draws as if started at the new size. A level
// (with any dialog over it) and the start and loading scenes stay and are laid out again, their
// skeletons going on at the new scales; any other scene leaves for the map, which is loaded
// again as after the full-screen switch. Then the cursor takes the new cell size.
void OnWindowResized();
// The per-user folder under an application-data folder for an executable base name.
std::string UserPathUnder(const std::string& appData, const std::u16string& baseName);
} // namespace MainLoop
