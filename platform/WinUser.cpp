// The user-interface functions the programs call by name, over the toolkit's screen.
#include "WinUser.h"

#include <map>

#include "Toolkit.h"

// LoadCursorA ignores its instance argument, so this value only has to be a non-null handle for
// programs to pass.
HINSTANCE HInstance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));

namespace {
struct TCursorResource {
  std::vector<std::string> Rows;
  int HotX;
  int HotY;
};
// The map is a function-local static, so it is built on first use and registrations made during
// static initialisation in other files do not depend on initialisation order.
std::map<std::string, TCursorResource>& CursorResources() {
  static std::map<std::string, TCursorResource> R;
  return R;
}
// Counts every MessageBeep call, even one made with no toolkit; MessageBeepCount reads it.
int Beeps = 0;

// The shape of a standard cursor by its IDC_ number; the arrow for any other.
TCursor StandardShape(std::uintptr_t Id) {
  // IDC_ARROW (32512) has no case of its own and reaches the arrow through the default, as does
  // any unknown number.
  switch (Id) {
    case 32513: return crIBeam;
    case 32514: return crHourGlass;
    case 32515: return crCross;
    case 32644: return crSizeWE;
    case 32645: return crSizeNS;
    case 32649: return crHandPoint;
    default: return crArrow;
  }
}
}  // namespace

void RegisterCursorResource(const std::string& Name, std::vector<std::string> Rows, int HotX, int HotY) {
  CursorResources()[Name] = TCursorResource{std::move(Rows), HotX, HotY};
}

HCURSOR LoadCursorA(HINSTANCE /*Instance*/, const char* Name) {
  auto Id = reinterpret_cast<std::uintptr_t>(Name);
  // Numbers below 0x10000 are ids packed into the pointer by MERLO_INTRESOURCE and are never read
  // as strings, e.g. IDC_WAIT (32514) gives the hourglass.
  if (Id < 0x10000) return Toolkit().Screen->CreateCursor(StandardShape(Id));
  // The lookup builds a std::string from Name and matches names exactly as they were registered.
  auto It = CursorResources().find(Name);
  if (It == CursorResources().end()) return nullptr;
  const TCursorResource& R = It->second;
  return Toolkit().Screen->CreateCursor(R.Rows, R.HotX, R.HotY);
}

BOOL DestroyCursor(HCURSOR Cursor) {
  if (Cursor != nullptr) Toolkit().Screen->DestroyCursor(Cursor);
  // Reports success even for a null cursor.
  return 1;
}

HCURSOR SetCursor(HCURSOR Cursor) {
  if (Cursor != nullptr) Toolkit().Screen->SetCursor(Cursor);
  // Returns null, not the cursor shown before.
  return nullptr;
}

BOOL GetCursorPos(TPoint* P) {
  if (P == nullptr) return 0;
  *P = Toolkit().Screen->CursorPos();
  return 1;
}

LRESULT SendMessageA(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Window == nullptr) return 0;
  // The window procedure runs at once on the caller's thread and its result is returned as is.
  return Window->WndProc(Msg, WParam, LParam);
}

BOOL MessageBeep(UINT /*Type*/) {
  ++Beeps;
  // The count has already been taken, so tests without a toolkit still see the beep.
  if (HasToolkit()) Toolkit().Application->Beep();
  return 1;
}

int MessageBeepCount() { return Beeps; }
