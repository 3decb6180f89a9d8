// Stretching pixels onto device contexts: StretchDIBits, the stretch mode, and the
// drawing of bitmaps. Rows and columns are taken whole (destination index d of n takes
// the source index under its centre, (d + 1/2) * sourceSize / n), straight into a 24-bit
// bitmap's rows, or into an image of the visible part of a painter's device.
#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <utility>
#include <cstring>
#include <vector>

#include "GraphicsInternal.h"

namespace graphics_detail {

namespace {

// Source offsets of the destination indexes [From, To) of a destination size N taking
// Count source indexes from First: each destination pixel takes the source pixel under
// its centre, First + (d + 1/2) * Count / N rounded down.
std::vector<int> IndexMap(int First, int Count, int N, int From, int To) {
  std::vector<int> M(static_cast<size_t>(std::max(0, To - From)));
  for (int D = From; D < To; ++D)
    M[static_cast<size_t>(D - From)] = First + static_cast<int>((2 * static_cast<long long>(D) + 1) * Count / (2 * static_cast<long long>(N)));
  return M;
}

// The visible part of a destination rectangle on a surface of W x H, clipped further by
// Clip when given.
QRect VisiblePart(const TRect& Dest, int W, int H, const QRect* Clip) {
  QRect V = QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()).intersected(QRect(0, 0, W, H));
  if (Clip != nullptr) V = V.intersected(*Clip);
  return V;
}

std::uint32_t SourceARGB(const TPixelSource& S, const BYTE* Row, int X) {
  if (S.BitCount == 8) return S.Colors[Row[X]];
  const BYTE* P = Row + 3 * X;
  return 0xFF000000u | (std::uint32_t(P[2]) << 16) | (std::uint32_t(P[1]) << 8) | P[0];
}

// Into 24-bit rows of the destination image, the part V of the destination rectangle.
void StretchInto24(TBitmapImage& D, const QRect& V, const TRect& Dest, const TPixelSource& S,
                   const TRect& SR) {
  std::vector<int> Cols = IndexMap(SR.Left, SR.Width(), Dest.Width(), V.left() - Dest.Left,
                                   V.left() - Dest.Left + V.width());
  std::vector<int> Rows = IndexMap(SR.Top, SR.Height(), Dest.Height(), V.top() - Dest.Top,
                                   V.top() - Dest.Top + V.height());
  const bool Straight = S.BitCount == 24 && SR.Width() == Dest.Width();
  BYTE Lut[256][3];
  if (S.BitCount == 8)
    for (int I = 0; I < 256; ++I) {
      Lut[I][0] = static_cast<BYTE>(S.Colors[I]);
      Lut[I][1] = static_cast<BYTE>(S.Colors[I] >> 8);
      Lut[I][2] = static_cast<BYTE>(S.Colors[I] >> 16);
    }
  const size_t N = Cols.size();
  for (int Y = 0; Y < V.height(); ++Y) {
    const BYTE* Src = S.Row(Rows[static_cast<size_t>(Y)]);
    BYTE* Out = D.Row(V.top() + Y) + 3 * static_cast<size_t>(V.left());
    if (Straight) {
      std::memcpy(Out, Src + 3 * static_cast<size_t>(Cols[0]), 3 * N);
    } else if (S.BitCount == 24) {
      for (size_t X = 0; X < N; ++X) {
        const BYTE* P = Src + 3 * static_cast<size_t>(Cols[X]);
        Out[0] = P[0];
        Out[1] = P[1];
        Out[2] = P[2];
        Out += 3;
      }
    } else {
      for (size_t X = 0; X < N; ++X) {
        const BYTE* P = Lut[Src[Cols[X]]];
        Out[0] = P[0];
        Out[1] = P[1];
        Out[2] = P[2];
        Out += 3;
      }
    }
  }
}

// The part V of the destination rectangle as a 32-bit image (transparent pixels clear).
QImage StretchToImage(const QRect& V, const TRect& Dest, const TPixelSource& S, const TRect& SR) {
  QImage Img(V.size(), S.TransparentColor ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (Img.isNull()) throw EOutOfMemory(Consts::SOutOfMemory);
  std::vector<int> Cols = IndexMap(SR.Left, SR.Width(), Dest.Width(), V.left() - Dest.Left,
                                   V.left() - Dest.Left + V.width());
  std::vector<int> Rows = IndexMap(SR.Top, SR.Height(), Dest.Height(), V.top() - Dest.Top,
                                   V.top() - Dest.Top + V.height());
  std::uint32_t Key = 0;
  if (S.TransparentColor) {
    TColor C = ColorToRGB(*S.TransparentColor);
    Key = 0xFF000000u | (std::uint32_t(GetRValue(C)) << 16) | (std::uint32_t(GetGValue(C)) << 8) | GetBValue(C);
  }
  for (int Y = 0; Y < V.height(); ++Y) {
    const BYTE* Src = S.Row(Rows[static_cast<size_t>(Y)]);
    auto* Out = reinterpret_cast<std::uint32_t*>(Img.scanLine(Y));
    for (size_t X = 0; X < Cols.size(); ++X) {
      std::uint32_t P = SourceARGB(S, Src, Cols[X]);
      Out[X] = (S.TransparentColor && P == Key) ? 0u : P;
    }
  }
  return Img;
}

// The pixels of the source rectangle SR alone.
TPixelSource SubSource(const TPixelSource& S, const TRect& SR) {
  TPixelSource Sub = S;
  Sub.Top = S.Row(SR.Top) + (S.BitCount == 8 ? 1 : 3) * static_cast<std::ptrdiff_t>(SR.Left);
  Sub.Width = SR.Width();
  Sub.Height = SR.Height();
  return Sub;
}

// The source rectangle as an image of its own size, for devices that scale themselves.
QImage SourceImage(const TPixelSource& S, const TRect& SR) {
  TRect Whole = Rect(0, 0, SR.Width(), SR.Height());
  return StretchToImage(QRect(0, 0, SR.Width(), SR.Height()), Whole, SubSource(S, SR), Whole);
}

// The whole number of device pixels per pixel of a raster painter without a transform of
// its own (1 on most screens, 2 on a doubled one); 0 for devices that scale otherwise.
int DevicePixelsPerPixel(QPainter* P) {
  QPaintDevice* D = P->device();
  if (D == nullptr || P->paintEngine() == nullptr || P->paintEngine()->type() != QPaintEngine::Raster ||
      !P->worldTransform().isIdentity())
    return 0;
  const qreal Ratio = D->devicePixelRatio();
  const int N = qRound(Ratio);
  return N >= 1 && qFuzzyCompare(Ratio, static_cast<qreal>(N)) ? N : 0;
}

}  // namespace

TPixelSource SourceOf(const TBitmapImage& Image) {
  TPixelSource S;
  S.Top = Image.Row(0);
  S.Pitch = static_cast<std::ptrdiff_t>(Image.Stride);
  S.Width = Image.Width;
  S.Height = Image.Height;
  S.BitCount = Image.PixelFormat == pf8bit ? 8 : 24;
  for (size_t I = 0; I < Image.Palette.Colors.size() && I < 256; ++I) {
    TColor C = Image.Palette.Colors[I];
    S.Colors[I] = 0xFF000000u | (std::uint32_t(GetRValue(C)) << 16) | (std::uint32_t(GetGValue(C)) << 8) | GetBValue(C);
  }
  for (size_t I = Image.Palette.Colors.size(); I < 256; ++I) S.Colors[I] = 0xFF000000u;
  return S;
}

void StretchToDC(HDC DC, const TRect& Dest, const TPixelSource& Source, const TRect& SR) {
  if (DC == nullptr || Dest.Width() <= 0 || Dest.Height() <= 0 || SR.Width() <= 0 || SR.Height() <= 0) return;
  const bool Smooth = DC->StretchMode == HALFTONE;
  if (DC->Bitmap != nullptr && !Smooth && !Source.TransparentColor && DC->Bitmap->PixelFormat() == pf24bit) {
    if (DC->Bitmap->Empty()) return;
    TBitmapImage& D = DC->Bitmap->WritableImage();
    QRect V = VisiblePart(Dest, D.Width, D.Height, nullptr);
    if (!V.isEmpty()) StretchInto24(D, V, Dest, Source, SR);
    return;
  }
  if (DC->Pictures != nullptr && !Source.TransparentColor) {
    // The device keeps the pixels as they are and scales them itself.
    DC->Pictures->StorePicture(SubSource(Source, SR), QRectF(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), Smooth);
    return;
  }
  TPaintScope Scope(DC);
  QPainter* P = Scope.Painter();
  if (P == nullptr) return;
  if (const int N = Smooth ? 0 : DevicePixelsPerPixel(P); N > 0) {
    // Stretched straight into the device's pixels, only where the clip leaves them visible.
    QRect Clip = P->hasClipping() ? P->clipBoundingRect().toAlignedRect() : QRect(0, 0, Scope.Width(), Scope.Height());
    const TRect DestN = Rect(Dest.Left * N, Dest.Top * N, Dest.Right * N, Dest.Bottom * N);
    const QRect ClipN(Clip.left() * N, Clip.top() * N, Clip.width() * N, Clip.height() * N);
    QRect V = VisiblePart(DestN, Scope.Width() * N, Scope.Height() * N, &ClipN);
    if (V.isEmpty()) return;
    QImage Img = StretchToImage(V, DestN, Source, SR);
    Img.setDevicePixelRatio(N);
    P->drawImage(QPoint(V.left() / N, V.top() / N), Img);
    return;
  }
  // Printers, transformed painters, fractional screens and halftone: the device scales
  // the source itself.
  P->setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  QRectF Target(Dest.Left, Dest.Top, Dest.Width(), Dest.Height());
  TRect Part = SR;
  if (P->hasClipping()) {
    // Only the source under the clip (a screen repainting a little of a huge picture),
    // with a margin of two pixels that keeps smoothing at the clip's edge the same as
    // over the whole source.
    QRectF Visible = Target.intersected(P->clipBoundingRect());
    if (Visible.isEmpty()) return;
    const double SX = static_cast<double>(SR.Width()) / Dest.Width();
    const double SY = static_cast<double>(SR.Height()) / Dest.Height();
    auto Span = [](double From, double To, double Scale, int Size) {
      int A = static_cast<int>(std::floor(From * Scale)) - 2;
      int B = static_cast<int>(std::ceil(To * Scale)) + 2;
      return std::pair<int, int>(std::clamp(A, 0, Size), std::clamp(B, 0, Size));
    };
    auto [L, R] = Span(Visible.left() - Dest.Left, Visible.right() - Dest.Left, SX, SR.Width());
    auto [T, B] = Span(Visible.top() - Dest.Top, Visible.bottom() - Dest.Top, SY, SR.Height());
    if (L >= R || T >= B) return;
    Part = Rect(SR.Left + L, SR.Top + T, SR.Left + R, SR.Top + B);
    Target = QRectF(Dest.Left + L / SX, Dest.Top + T / SY, (R - L) / SX, (B - T) / SY);
  }
  P->drawImage(Target, SourceImage(Source, Part));
}

}  // namespace graphics_detail

using namespace graphics_detail;

int SetStretchBltMode(HDC DC, int Mode) {
  if (DC == nullptr || Mode < BLACKONWHITE || Mode > HALFTONE) return 0;
  int Old = DC->StretchMode;
  DC->StretchMode = Mode;
  return Old;
}

int GetStretchBltMode(HDC DC) { return DC == nullptr ? 0 : DC->StretchMode; }

int StretchDIBits(HDC DC, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                  int hSrc, const void* Bits, const BITMAPINFO* Info, UINT Usage, DWORD Rop) {
  if (DC == nullptr || Bits == nullptr || Info == nullptr || Usage != DIB_RGB_COLORS || Rop != SRCCOPY) return 0;
  const BITMAPINFOHEADER& H = Info->bmiHeader;
  if (H.biSize < sizeof(BITMAPINFOHEADER) || H.biWidth <= 0 || H.biHeight == 0 || H.biPlanes != 1 ||
      (H.biBitCount != 8 && H.biBitCount != 24) || H.biCompression != BI_RGB)
    return 0;
  if (wDest <= 0 || hDest <= 0 || wSrc <= 0 || hSrc <= 0) return 0;
  const int W = H.biWidth;
  const bool BottomUp = H.biHeight > 0;
  const int Ht = BottomUp ? H.biHeight : -H.biHeight;
  // The source rectangle must lie inside the bitmap. For bottom-up bitmaps its origin is
  // the lower-left corner, as the platform counts.
  if (xSrc < 0 || ySrc < 0 || static_cast<long long>(xSrc) + wSrc > W || static_cast<long long>(ySrc) + hSrc > Ht)
    return 0;
  const size_t Stride = (static_cast<size_t>(W) * H.biBitCount + 31) / 32 * 4;
  TPixelSource S;
  S.Width = W;
  S.Height = Ht;
  S.BitCount = H.biBitCount;
  const auto* Base = static_cast<const BYTE*>(Bits);
  if (BottomUp) {
    S.Top = Base + Stride * static_cast<size_t>(Ht - 1);
    S.Pitch = -static_cast<std::ptrdiff_t>(Stride);
  } else {
    S.Top = Base;
    S.Pitch = static_cast<std::ptrdiff_t>(Stride);
  }
  if (H.biBitCount == 8) {
    DWORD Used = H.biClrUsed == 0 || H.biClrUsed > 256 ? 256 : H.biClrUsed;
    const auto* Table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(Info) + H.biSize);
    for (DWORD I = 0; I < 256; ++I)
      S.Colors[I] = I < Used ? 0xFF000000u | (std::uint32_t(Table[I].rgbRed) << 16) |
                                   (std::uint32_t(Table[I].rgbGreen) << 8) | Table[I].rgbBlue
                             : 0xFF000000u;
  }
  const int Top = BottomUp ? Ht - ySrc - hSrc : ySrc;
  StretchToDC(DC, Bounds(xDest, yDest, wDest, hDest), S, Bounds(xSrc, Top, wSrc, hSrc));
  return hSrc;
}
