#pragma once

#include <cstdint>

namespace Engine
{
// The window messages the game's window procedure handles, numbered as the desktop system
// the game was designed for numbers them, so the procedure's table reads the same.
namespace Msg
{
inline constexpr uint32_t Close = 0x0010;
inline constexpr uint32_t Quit = 0x0012;
inline constexpr uint32_t Activate = 0x0006;
inline constexpr uint32_t Size = 0x0005;
inline constexpr uint32_t SetCursor = 0x0020;
inline constexpr uint32_t KeyDown = 0x0100;
inline constexpr uint32_t SysCommand = 0x0112;
inline constexpr uint32_t MouseMove = 0x0200;
inline constexpr uint32_t LeftButtonDown = 0x0201;
inline constexpr uint32_t LeftButtonUp = 0x0202;
inline constexpr uint32_t RightButtonDown = 0x0204;
inline constexpr uint32_t MouseWheel = 0x020A;
inline constexpr uint32_t MouseLeave = 0x02A3;
} // namespace Msg

// System commands of Msg::SysCommand.
namespace SysCmd
{
inline constexpr uint32_t ScreenSave = 0xF140;
inline constexpr uint32_t MonitorPower = 0xF170;
} // namespace SysCmd

// Virtual-key codes: letters and digits are their upper-case ASCII codes.
namespace VKey
{
inline constexpr uint32_t Back = 0x08;
inline constexpr uint32_t Tab = 0x09;
inline constexpr uint32_t Return = 0x0D;
inline constexpr uint32_t Shift = 0x10;
inline constexpr uint32_t Control = 0x11;
inline constexpr uint32_t Menu = 0x12;
inline constexpr uint32_t Pause = 0x13;
inline constexpr uint32_t Escape = 0x1B;
inline constexpr uint32_t Space = 0x20;
inline constexpr uint32_t Prior = 0x21;
inline constexpr uint32_t Next = 0x22;
inline constexpr uint32_t End = 0x23;
inline constexpr uint32_t Home = 0x24;
inline constexpr uint32_t Left = 0x25;
inline constexpr uint32_t Up = 0x26;
inline constexpr uint32_t Right = 0x27;
inline constexpr uint32_t Down = 0x28;
inline constexpr uint32_t Insert = 0x2D;
inline constexpr uint32_t Delete = 0x2E;
inline constexpr uint32_t Numpad0 = 0x60;
inline constexpr uint32_t F1 = 0x70;
inline constexpr uint32_t OemPlus = 0xBB;
inline constexpr uint32_t OemComma = 0xBC;
inline constexpr uint32_t OemMinus = 0xBD;
inline constexpr uint32_t OemPeriod = 0xBE;
} // namespace VKey

struct Message
{
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// lParam of pointer messages: x in the low and y in the high 16 bits.
inline intptr_t MakePointLParam(int x, int y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                                 static_cast<uint16_t>(x));
}
inline int LParamX(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFF);
}
inline int LParamY(intptr_t lParam)
{
    return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
}
// wParam of Msg::MouseWheel: the signed delta in the high 16 bits, 120 per notch.
inline uintptr_t MakeWheelWParam(int delta)
{
    return static_cast<uintptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(delta)) << 16);
}
inline int WheelDelta(uintptr_t wParam)
{
    return static_cast<int16_t>((static_cast<uint32_t>(wParam) >> 16) & 0xFFFF);
}
} // namespace Engine
