#include "SharedControls.h"

#include <cstdint>
#include <vector>

#include "ELIEDIT.h"
#include "Graphics.h"
#include "Reader.h"
#include "STSPRBAR.h"
#include "StdRegistry.h"

namespace {

// The ellipsis button's glyph, 14 x 5: three round dots and a gray and a black column at
// the right edge; silver, the bottom-left colour, is transparent.
void RegisterEllipsisGlyph() {
  static const char* const Rows[] = {
      "LGLSLGLSLGLSGK",
      "GKGSGKGSGKGSGK",
      "LGLSLGLSLGLSGK",
      "SSSSSSSSSSSSGK",
      "SSSSSSSSSSSSGK",
  };
  std::vector<std::uint32_t> Pixels;
  for (const char* Row : Rows)
    for (const char* C = Row; *C != '\0'; ++C) {
      switch (*C) {
        case 'K': Pixels.push_back(0x000000); break;
        case 'G': Pixels.push_back(0x808080); break;
        case 'L': Pixels.push_back(0xA0A0A4); break;
        default: Pixels.push_back(0xC0C0C0); break;
      }
    }
  RegisterBitmapResource("ELIPSIS15", 14, 5, std::move(Pixels));
}

}  // namespace

void RegisterSharedControls() {
  static bool Done = false;
  if (Done) return;
  Done = true;
  RegisterEllipsisGlyph();
}
