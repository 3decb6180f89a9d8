// Arbitrary bytes as a picture: loaded as a .jpg file through TPicture and from a
// stream through TJPEGImage, decoded into a bitmap, drawn, and re-encoded when small.
// Errors must be the class library's exceptions; nothing may crash, leak or hang.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "Jpeg.h"

namespace {
std::string GFile;

// Pictures larger than this are loaded but not decoded: their size, not their content,
// would decide the run time and memory.
constexpr long long MaxPixels = 2'000'000;

void Exercise(TGraphic* G) {
  if (G == nullptr || static_cast<long long>(G->Width()) * G->Height() > MaxPixels) return;
  TBitmap B;
  B.Assign(G);
  TBitmap Screen;
  Screen.SetSize(17, 11);
  Screen.Canvas()->StretchDraw(Rect(-3, 2, 20, 9), G);
  if (!B.Empty() && static_cast<long long>(B.Width()) * B.Height() <= 250'000) {
    TJPEGImage Out;
    Out.Assign(&B);
    Out.SetProgressiveEncoding(B.Width() % 2 == 0);
    Out.SetCompressionQuality(30);
    Out.Compress();
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char Templ[] = "/tmp/graphics-picture-fuzz-XXXXXX.jpg";
  int Fd = mkstemps(Templ, 4);
  if (Fd < 0) std::abort();
  close(Fd);
  GFile = Templ;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, size_t Size) {
  // The last byte picks the display depth, which decides colour quantisation.
  SetDisplayBitsPerPixel(Size > 0 && (Data[Size - 1] & 1) ? 8 : 24);
  FILE* F = std::fopen(GFile.c_str(), "wb");
  if (F == nullptr) std::abort();
  if (Size > 0 && std::fwrite(Data, 1, Size, F) != Size) std::abort();
  std::fclose(F);
  try {
    TPicture P;
    P.LoadFromFile(GFile);
    Exercise(P.Graphic());
  } catch (const Exception&) {
  }
  std::istringstream In(std::string(reinterpret_cast<const char*>(Data), Size));
  TJPEGImage J;
  try {
    J.LoadFromStream(In);
  } catch (const Exception&) {
    return 0;
  }
  for (int Pass = 0; Pass < 2; ++Pass) {  // the second pass neither decodes nor fails again
    try {
      Exercise(&J);
    } catch (const Exception&) {
    }
  }
  return 0;
}
