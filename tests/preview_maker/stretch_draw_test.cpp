// StretchDrawDIB: the whole bitmap lands in the rectangle by whole rows and columns, the
// canvas's stretch mode survives the call, and its blocks are freed on every path.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "Printers.h"
#include "StretchDrawDIB.h"
#include "TestPictures.h"

namespace {

// A colour of its own for every pixel of a bitmap up to 10 x 10, each channel within a byte.
std::uint32_t Distinct(int X, int Y) { return static_cast<std::uint32_t>((X * 23 + 11) << 16 | (Y * 23 + 7) << 8 | ((X * Y) & 0xFF)); }

constexpr std::uint32_t White = 0xFFFFFF;

TEST(StretchDrawDIB, WholeBitmapLandsInTheRectangleByWholeRowsAndColumns) {
  struct Case {
    int SrcW, SrcH;
    TRect Dest;
  };
  const Case Cases[] = {
      {7, 5, Rect(0, 0, 7, 5)},    // own size: pixel for pixel
      {8, 6, Rect(0, 0, 4, 3)},    // half: every other row and column, no averaging
      {3, 2, Rect(2, 1, 8, 5)},    // enlarged and placed: rows and columns repeated
      {10, 10, Rect(0, 0, 3, 3)},  // a reduction that is no whole ratio
  };
  for (const Case& C : Cases) {
    TBitmap Src, Dst;
    FillBitmap(Src, C.SrcW, C.SrcH, Distinct);
    FillBitmap(Dst, 10, 8, [](int, int) { return White; });
    // A smoothing mode set beforehand does not apply inside the call.
    SetStretchBltMode(Dst.Canvas()->Handle(), HALFTONE);
    StretchDrawDIB(Dst.Canvas(), C.Dest, &Src);
    EXPECT_EQ(GetStretchBltMode(Dst.Canvas()->Handle()), HALFTONE);
    const int W = C.Dest.Width(), H = C.Dest.Height();
    for (int Y = 0; Y < Dst.Height(); ++Y)
      for (int X = 0; X < Dst.Width(); ++X) {
        std::uint32_t Expected = White;
        if (PtInRect(C.Dest, Point(X, Y)))
          Expected = Distinct(NearestSource(X - C.Dest.Left, C.SrcW, W), NearestSource(Y - C.Dest.Top, C.SrcH, H));
        ASSERT_EQ(PixelRGB(Dst, X, Y), Expected) << C.SrcW << "x" << C.SrcH << " at " << X << "," << Y;
      }
  }
}

TEST(StretchDrawDIB, EmptyRectangleDrawsNothing) {
  TBitmap Src, Dst;
  FillBitmap(Src, 4, 4, Distinct);
  FillBitmap(Dst, 4, 4, [](int, int) { return White; });
  StretchDrawDIB(Dst.Canvas(), Rect(1, 1, 1, 4), &Src);
  StretchDrawDIB(Dst.Canvas(), Rect(0, 2, 4, 2), &Src);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X) EXPECT_EQ(PixelRGB(Dst, X, Y), White);
}

// A bitmap of 8 bits per pixel, 4 x 2 blocks of Block x Block pixels, whose block (X, Y)
// is palette entry (X + Y) % 4.
void FillPalettised(TBitmap& Src, const std::vector<TColor>& Palette, int Block = 1) {
  Src.SetPixelFormat(pf8bit);
  Src.SetSize(4 * Block, 2 * Block);
  Src.SetPaletteColors(Palette);
  for (int Y = 0; Y < 2 * Block; ++Y) {
    auto* Row = static_cast<BYTE*>(Src.ScanLine(Y));
    for (int X = 0; X < 4 * Block; ++X) Row[X] = static_cast<BYTE>((X / Block + Y / Block) % 4);
  }
}

TEST(StretchDrawDIB, PalettisedSourceIsDrawnInItsPaletteColours) {
  TBitmap Src, Dst;
  FillPalettised(Src, {RGB(10, 20, 30), RGB(200, 100, 50), RGB(0, 255, 0), RGB(255, 255, 255)});
  FillBitmap(Dst, 8, 4, [](int, int) { return 0u; });
  StretchDrawDIB(Dst.Canvas(), Rect(0, 0, 8, 4), &Src);
  const std::uint32_t Pal[] = {0x0A141E, 0xC86432, 0x00FF00, 0xFFFFFF};
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 8; ++X) EXPECT_EQ(PixelRGB(Dst, X, Y), Pal[(X / 2 + Y / 2) % 4]) << X << "," << Y;
}

// The same on the printer's page, read back by rendering the PDF job with Ghostscript.
// The page holds the source in lossy JPEG coding, so the blocks are large enough for
// their centres to keep their colours.
TEST(StretchDrawDIB, PalettisedSourceIsPrintedInItsPaletteColours) {
  if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript to render the page";
  TTempDir T;
  TBitmap Src;
  FillPalettised(Src, {RGB(10, 20, 30), RGB(200, 100, 50), RGB(0, 255, 0), RGB(40, 40, 200)}, 16);
  Printer()->SetOutputFileName(T.Path("page.pdf"));
  Printer()->BeginDoc();
  const int W = Printer()->PageWidth() / 2;
  StretchDrawDIB(Printer()->Canvas(), Rect(0, 0, W, W / 2), &Src);
  Printer()->EndDoc();
  Printer()->SetOutputFileName("");
  const std::string Cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r36 -o '" + T.Path("page.ppm") + "' '" +
                          T.Path("page.pdf") + "'";
  ASSERT_EQ(std::system(Cmd.c_str()), 0);
  std::ifstream In(T.Path("page.ppm"), std::ios::binary);
  // The header's four fields, with Ghostscript's comment lines between them.
  std::string Field[4];
  for (std::string& F : Field) {
    while (In >> std::ws && In.peek() == '#') In.ignore(1 << 16, '\n');
    In >> F;
  }
  In.get();
  ASSERT_EQ(Field[0], "P6");
  const int PW = std::stoi(Field[1]), PH = std::stoi(Field[2]);
  std::vector<unsigned char> Px(static_cast<size_t>(PW) * PH * 3);
  In.read(reinterpret_cast<char*>(Px.data()), static_cast<std::streamsize>(Px.size()));
  auto At = [&](int X, int Y) { return &Px[(static_cast<size_t>(Y) * PW + X) * 3]; };
  // The drawn area: the bounding box of the page's non-white pixels.
  int L = PW, Tp = PH, R = -1, B = -1;
  for (int Y = 0; Y < PH; ++Y)
    for (int X = 0; X < PW; ++X)
      if (At(X, Y)[0] < 250 || At(X, Y)[1] < 250 || At(X, Y)[2] < 250) {
        L = std::min(L, X), Tp = std::min(Tp, Y), R = std::max(R, X), B = std::max(B, Y);
      }
  ASSERT_GT(R - L, 40);
  ASSERT_GT(B - Tp, 20);
  const int Pal[4][3] = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {40, 40, 200}};
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 4; ++X) {
      const unsigned char* P = At(L + (2 * X + 1) * (R - L + 1) / 8, Tp + (2 * Y + 1) * (B - Tp + 1) / 4);
      const int* E = Pal[(X + Y) % 4];
      for (int C = 0; C < 3; ++C) EXPECT_NEAR(P[C], E[C], 12) << X << "," << Y << " channel " << C;
    }
}

TEST(StretchDrawDIB, BitmapWithoutImageRaisesInvalidBitmap) {
  TBitmap Src, Dst;
  FillBitmap(Dst, 2, 2, [](int, int) { return White; });
  SetStretchBltMode(Dst.Canvas()->Handle(), HALFTONE);
  EXPECT_THROW(StretchDrawDIB(Dst.Canvas(), Rect(0, 0, 2, 2), &Src), EInvalidGraphic);
  EXPECT_EQ(GetStretchBltMode(Dst.Canvas()->Handle()), HALFTONE);
}

#if defined(__SANITIZE_ADDRESS__)
#define MERLO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERLO_ASAN 1
#endif
#endif

// The pixel block cannot be had: the out-of-memory error reaches the caller, the header
// block already taken is given back and the stretch mode is the one from before. Run in
// a child process whose address space is capped just above what it uses.
TEST(StretchDrawDIB, OutOfMemoryFreesTheBlockAlreadyAllocated) {
#ifdef MERLO_ASAN
  GTEST_SKIP() << "the address-space cap does not work with the sanitizer's allocator";
#else
  TBitmap Src, Dst;
  FillBitmap(Dst, 2, 2, [](int, int) { return White; });
  Src.SetPixelFormat(pf8bit);
  Src.SetSize(12000, 12000);  // 144 MB of pixels, mapped lazily
  pid_t Child = fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    int Code = 0;
    std::ifstream Status("/proc/self/status");
    std::string Line;
    unsigned long long VmKb = 0;
    while (std::getline(Status, Line))
      if (Line.rfind("VmSize:", 0) == 0) VmKb = std::stoull(Line.substr(7));
    rlimit Cap{(VmKb + 64 * 1024) * 1024, (VmKb + 64 * 1024) * 1024};
    setrlimit(RLIMIT_AS, &Cap);
    SetStretchBltMode(Dst.Canvas()->Handle(), HALFTONE);
    // Repeated failures must not add up: a kept header block (1 064 bytes with the colour
    // table) would grow the heap by a hundred times that. The first failure fills the
    // unwinder's and the allocator's own caches.
    size_t Before = 0;
    for (int I = 0; I < 101 && Code == 0; ++I) {
      if (I == 1) Before = mallinfo2().uordblks;
      try {
        StretchDrawDIB(Dst.Canvas(), Rect(0, 0, 2, 2), &Src);
        Code = 1;
      } catch (const EOutOfMemory&) {
      } catch (...) {
        Code = 4;
      }
    }
    if (Code == 0 && mallinfo2().uordblks > Before + 4096) Code = 2;
    if (Code == 0 && GetStretchBltMode(Dst.Canvas()->Handle()) != HALFTONE) Code = 3;
    _exit(Code);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "1 no error, 2 a block kept, 3 mode lost, 4 other error";
#endif
}

}  // namespace
