// The shell functions that the programs call by name.
#pragma once

#include "Controls.h"
#include "WinUser.h"

// Show commands. The opened program decides how it shows itself; they are accepted for
// the callers' sake.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

// Results of ShellExecuteA at or below 32 (errors).
inline constexpr int ERROR_FILE_NOT_FOUND = 2;
inline constexpr int ERROR_PATH_NOT_FOUND = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

// Opens File (a path, or a link such as "http://..." or "mailto:...") with the program
// the desktop associates with it: "xdg-open" started with File as its one argument (no
// shell; spaces, quotes and ";" reach it unchanged), in Directory when one is given.
// Returns at once, without waiting for the program. Operation is "open" (or null for the
// same). Parameters are not passed on (they apply to programs, not to documents).
// Returns a value above 32 when the opener was started; ERROR_FILE_NOT_FOUND for a path
// that does not exist, SE_ERR_NOASSOC for another verb or when no opener can be started.
HINSTANCE ShellExecuteA(HWND Owner, const char* Operation, const char* File, const char* Parameters,
                        const char* Directory, int ShowCmd);

