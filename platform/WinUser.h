// The user-interface functions of the platform that the programs call by name: virtual-key
// codes, cursors, window messages and the message beep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Controls.h"
#include "Types.h"

// Virtual-key codes.
inline constexpr WORD VK_BACK = 0x08;
inline constexpr WORD VK_TAB = 0x09;
inline constexpr WORD VK_CLEAR = 0x0C;
inline constexpr WORD VK_RETURN = 0x0D;
inline constexpr WORD VK_SHIFT = 0x10;
inline constexpr WORD VK_CONTROL = 0x11;
inline constexpr WORD VK_MENU = 0x12;
inline constexpr WORD VK_PAUSE = 0x13;
inline constexpr WORD VK_CAPITAL = 0x14;
inline constexpr WORD VK_ESCAPE = 0x1B;
inline constexpr WORD VK_SPACE = 0x20;
inline constexpr WORD VK_PRIOR = 0x21;
inline constexpr WORD VK_NEXT = 0x22;
inline constexpr WORD VK_END = 0x23;
inline constexpr WORD VK_HOME = 0x24;
inline constexpr WORD VK_LEFT = 0x25;
inline constexpr WORD VK_UP = 0x26;
inline constexpr WORD VK_RIGHT = 0x27;
inline constexpr WORD VK_DOWN = 0x28;
inline constexpr WORD VK_SNAPSHOT = 0x2C;
inline constexpr WORD VK_INSERT = 0x2D;
inline constexpr WORD VK_DELETE = 0x2E;
inline constexpr WORD VK_NUMPAD0 = 0x60;
inline constexpr WORD VK_NUMPAD1 = 0x61;
inline constexpr WORD VK_NUMPAD2 = 0x62;
inline constexpr WORD VK_NUMPAD3 = 0x63;
inline constexpr WORD VK_NUMPAD4 = 0x64;
inline constexpr WORD VK_NUMPAD5 = 0x65;
inline constexpr WORD VK_NUMPAD6 = 0x66;
inline constexpr WORD VK_NUMPAD7 = 0x67;
inline constexpr WORD VK_NUMPAD8 = 0x68;
inline constexpr WORD VK_NUMPAD9 = 0x69;
inline constexpr WORD VK_MULTIPLY = 0x6A;
inline constexpr WORD VK_ADD = 0x6B;
inline constexpr WORD VK_SUBTRACT = 0x6D;
inline constexpr WORD VK_DECIMAL = 0x6E;
inline constexpr WORD VK_DIVIDE = 0x6F;
inline constexpr WORD VK_F1 = 0x70;
inline constexpr WORD VK_F2 = 0x71;
inline constexpr WORD VK_F3 = 0x72;
inline constexpr WORD VK_F4 = 0x73;
inline constexpr WORD VK_F5 = 0x74;
inline constexpr WORD VK_F10 = 0x79;
inline constexpr WORD VK_F12 = 0x7B;
inline constexpr WORD VK_NUMLOCK = 0x90;
inline constexpr WORD VK_SCROLL = 0x91;
inline constexpr WORD VK_OEM_PLUS = 0xBB;
inline constexpr WORD VK_OEM_COMMA = 0xBC;
inline constexpr WORD VK_OEM_MINUS = 0xBD;
inline constexpr WORD VK_OEM_PERIOD = 0xBE;

// Window messages that the programs send or handle.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT EM_SETRECTNP = 0x00B4;

using HINSTANCE = void*;
extern HINSTANCE HInstance;

// Standard cursors, for LoadCursorA(nullptr, IDC_...).
#define MERLO_INTRESOURCE(N) reinterpret_cast<const char*>(static_cast<std::uintptr_t>(N))
inline const char* const IDC_ARROW = MERLO_INTRESOURCE(32512);
inline const char* const IDC_IBEAM = MERLO_INTRESOURCE(32513);
inline const char* const IDC_WAIT = MERLO_INTRESOURCE(32514);
inline const char* const IDC_CROSS = MERLO_INTRESOURCE(32515);
inline const char* const IDC_SIZEWE = MERLO_INTRESOURCE(32644);
inline const char* const IDC_SIZENS = MERLO_INTRESOURCE(32645);
inline const char* const IDC_HAND = MERLO_INTRESOURCE(32649);

// A cursor picture compiled into a program: rows of '.' (transparent), 'X' (black) and
// 'O' (white), with the hot spot.
void RegisterCursorResource(const std::string& Name, std::vector<std::string> Rows, int HotX, int HotY);
// A registered cursor by name, or a standard one by its IDC_ number; null when unknown.
HCURSOR LoadCursorA(HINSTANCE Instance, const char* Name);
// Frees a loaded cursor.
BOOL DestroyCursor(HCURSOR Cursor);
// Sets the cursor shown over the window that is answering the set-cursor message.
HCURSOR SetCursor(HCURSOR Cursor);
BOOL GetCursorPos(TPoint* Point);
// Sends a window message to a control's window.
LRESULT SendMessageA(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
// The system's message beep.
BOOL MessageBeep(UINT Type);
// How many beeps the program sounded (for tests).
int MessageBeepCount();
