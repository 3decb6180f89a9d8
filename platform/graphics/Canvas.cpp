// The canvas: draws with its font, brush and pen on a painter or a bitmap's pixels.
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GraphicsInternal.h"

using graphics_detail::TPaintScope;

// System colours are resolved through ColorToRGB first, so clBtnFace becomes (192, 192, 192); the
// result is always opaque.
QColor ToQColor(TColor Color) {
  TColor C = ColorToRGB(Color);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

TColor FromQColor(const QColor& Color) {
  return RGB(static_cast<BYTE>(Color.red()), static_cast<BYTE>(Color.green()),
             static_cast<BYTE>(Color.blue()));
}

QFont ToQFont(const TFont& Font) {
  QFont F(QString::fromUtf8(Font.Name().c_str()));
  // Both signs of Height are taken as the Qt pixel size, so a cell height of 12 and a character
  // height of -12 give the same 12-pixel font; a height of 0 falls back to 12.
  int H = std::abs(Font.Height());
  F.setPixelSize(H > 0 ? H : 12);
  F.setBold(Font.Style().Contains(fsBold));
  F.setItalic(Font.Style().Contains(fsItalic));
  F.setUnderline(Font.Style().Contains(fsUnderline));
  F.setStrikeOut(Font.Style().Contains(fsStrikeOut));
  return F;
}

namespace {
// The explicit length keeps every byte of the string, including any embedded zero bytes.
QString ToQString(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

void ApplyPen(QPainter* P, TPen& Pen) {
  if (Pen.Style() == psClear) {
    P->setPen(Qt::NoPen);
    return;
  }
  QPen QP(ToQColor(Pen.Color()));
  QP.setWidth(Pen.Width() <= 1 ? 0 : Pen.Width());  // 0: Qt's cosmetic 1-pixel pen
  // A flat cap stops a wide line at its end point instead of extending it by half the pen width.
  QP.setCapStyle(Qt::FlatCap);
  P->setPen(QP);
}

// Metrics are taken against the painter's device when there is one, so widths match the resolution
// being drawn on; otherwise Qt's default device is used.
QFontMetrics MetricsFor(HDC DC, const TFont& Font) {
  if (DC != nullptr && DC->Painter != nullptr && DC->Painter->device() != nullptr)
    return QFontMetrics(ToQFont(Font), DC->Painter->device());
  return QFontMetrics(ToQFont(Font));
}
}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::SetHandle(HDC Value) { FHandle = Value; }

void TCanvas::FillRect(const TRect& R) {
  // A clear brush or an empty rectangle returns before any paint scope opens, so OnChange is not
  // fired.
  if (FBrush.Style() == bsClear || R.Width() <= 0 || R.Height() <= 0) return;
  TPaintScope S(FHandle);
  if (S.Painter() == nullptr) return;
  S.Painter()->fillRect(ToQRect(R), ToQColor(FBrush.Color()));
  if (OnChange) OnChange(this);
}

void TCanvas::FrameRect(const TRect& R) {
  if (FBrush.Style() == bsClear || R.Width() <= 0 || R.Height() <= 0) return;
  TPaintScope S(FHandle);
  QPainter* P = S.Painter();
  if (P == nullptr) return;
  QColor C = ToQColor(FBrush.Color());
  // The four strips lie on the inner edge of R: for R = (0, 0, 4, 3) they are row 0, row 2, column
  // 0 and column 3.
  P->fillRect(QRect(R.Left, R.Top, R.Width(), 1), C);
  P->fillRect(QRect(R.Left, R.Bottom - 1, R.Width(), 1), C);
  P->fillRect(QRect(R.Left, R.Top, 1, R.Height()), C);
  P->fillRect(QRect(R.Right - 1, R.Top, 1, R.Height()), C);
  if (OnChange) OnChange(this);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  if (X2 <= X1 || Y2 <= Y1) return;
  TPaintScope S(FHandle);
  QPainter* P = S.Painter();
  if (P == nullptr) return;
  if (FBrush.Style() != bsClear) P->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ToQColor(FBrush.Color()));
  if (FPen.Style() != psClear) {
    // The outline lies inside the rectangle, as wide as the pen.
    int W = std::max(1, FPen.Width());
    QColor C = ToQColor(FPen.Color());
    int Wd = X2 - X1, Ht = Y2 - Y1;
    // The min and max clamps keep the strips inside the rectangle: a 10x3 rectangle with a 5-pixel
    // pen gets strips 3 rows high and 5 columns wide, which together cover it entirely in the pen
    // colour.
    P->fillRect(QRect(X1, Y1, Wd, std::min(W, Ht)), C);
    P->fillRect(QRect(X1, std::max(Y1, Y2 - W), Wd, std::min(W, Ht)), C);
    P->fillRect(QRect(X1, Y1, std::min(W, Wd), Ht), C);
    P->fillRect(QRect(std::max(X1, X2 - W), Y1, std::min(W, Wd), Ht), C);
  }
  if (OnChange) OnChange(this);
}

void TCanvas::MoveTo(int X, int Y) { FPenPos = Point(X, Y); }

void TCanvas::LineTo(int X, int Y) {
  // The pen position moves to (X, Y) even when nothing is drawn, because of a clear pen or no
  // painter.
  TPoint From = FPenPos;
  FPenPos = Point(X, Y);
  if (FPen.Style() == psClear) return;
  TPaintScope S(FHandle);
  QPainter* P = S.Painter();
  if (P == nullptr) return;
  // Only pens wider than 1 go through QPainter; widths 0 and 1 are plotted pixel by pixel below.
  if (FPen.Width() > 1) {
    ApplyPen(P, FPen);
    P->drawLine(From.X, From.Y, X, Y);
  } else {
    // A thin line covers the pixels from the start up to, not including, the end point.
    QColor C = ToQColor(FPen.Color());
    int X0 = From.X, Y0 = From.Y;
    int DX = std::abs(X - X0), SX = X0 < X ? 1 : -1;
    int DY = -std::abs(Y - Y0), SY = Y0 < Y ? 1 : -1;
    // Bresenham's error term: from (0,0) to (3,1), DX = 3, DY = -1 and Err starts at 2, plotting
    // (0,0), (1,0) and (2,1) before the loop stops at (3,1). A zero-length line plots nothing.
    int Err = DX + DY;
    while (X0 != X || Y0 != Y) {
      P->fillRect(QRect(X0, Y0, 1, 1), C);
      int E2 = 2 * Err;
      if (E2 >= DY) {
        Err += DY;
        X0 += SX;
      }
      if (E2 <= DX) {
        Err += DX;
        Y0 += SY;
      }
    }
  }
  if (OnChange) OnChange(this);
}

namespace {
void DrawText(TPaintScope& S, TFont& Font, TBrush& Brush, const TRect* Clip, int X, int Y,
              const std::string& Text, bool Smooth = true) {
  // Callers check for a null painter before calling. The font and clip set here are undone by the
  // scope's restore on a painter target.
  QPainter* P = S.Painter();
  QFont F = ToQFont(Font);
  if (!Smooth) F.setStyleStrategy(QFont::NoAntialias);
  P->setFont(F);
  QFontMetrics M(F, P->device());
  QString T = ToQString(Text);
  if (Clip != nullptr) P->setClipRect(ToQRect(*Clip), Qt::IntersectClip);
  if (Brush.Style() != bsClear) {
    // The background covers the text's advance by the font's height from (X, Y); with a clip
    // rectangle the whole of that rectangle is filled instead.
    QRect Back(X, Y, M.horizontalAdvance(T), M.height());
    if (Clip != nullptr) Back = ToQRect(*Clip);
    P->fillRect(Back, ToQColor(Brush.Color()));
  }
  P->setPen(ToQColor(Font.Color()));
  // Qt draws from the baseline, so adding the ascent puts the text's top at Y.
  P->drawText(QPoint(X, Y + M.ascent()), T);
}
}  // namespace

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
  {
    TPaintScope S(FHandle);
    if (S.Painter() == nullptr) return;
    DrawText(S, FFont, FBrush, nullptr, X, Y, Text);
  }
  // For example, X = 10 and a text width of 42 leave the pen at (52, Y).
  FPenPos = Point(X + TextWidth(Text), Y);
  if (OnChange) OnChange(this);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text) {
  TPaintScope S(FHandle);
  if (S.Painter() == nullptr) return;
  DrawText(S, FFont, FBrush, &R, X, Y, Text);
  if (OnChange) OnChange(this);
}

void TCanvas::DisabledTextRect(const TRect& R, int X, int Y, const std::string& Text) {
  TPaintScope S(FHandle);
  if (S.Painter() == nullptr) return;
  // A clear brush keeps either pass from painting a background over the other.
  TBrush Clear;
  Clear.SetStyle(bsClear);
  // Each pass sets the font colour, so the highlight copy at offset 1 is drawn first and the
  // shadow copy lands on top of it in place.
  for (const TDisabledInk& Ink : DisabledTextInks) {
    FFont.SetColor(Ink.Color);
    DrawText(S, FFont, Clear, &R, X + Ink.Offset, Y + Ink.Offset, Text, false);
  }
  if (OnChange) OnChange(this);
}

int TCanvas::TextWidth(const std::string& Text) {
  return MetricsFor(FHandle, FFont).horizontalAdvance(ToQString(Text));
}

// Text is ignored; the result is the font's line height.
int TCanvas::TextHeight(const std::string& Text) { return MetricsFor(FHandle, FFont).height(); }

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  // Draw places the graphic at its own size, with X, Y as the top-left corner.
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  if (OnChange) OnChange(this);
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  Graphic->Draw(this, R);
  if (OnChange) OnChange(this);
}

TColor TCanvas::Pixels(int X, int Y) {
  if (FHandle == nullptr) return clNone;
  if (FHandle->Bitmap != nullptr) {
    TBitmap* B = FHandle->Bitmap;
    const auto& Img = B->Image();
    if (!Img || X < 0 || Y < 0 || X >= Img->Width || Y >= Img->Height) return clNone;
    const BYTE* Row = Img->Row(Y);
    // 24-bit rows store blue, green, red, so the red byte of pixel X is at 3X+2.
    if (Img->PixelFormat == pf24bit) return RGB(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
    BYTE I = Row[X];
    // An index beyond the palette reads as black.
    return I < Img->Palette.Colors.size() ? Img->Palette.Colors[I] : clBlack;
  }
  QPaintDevice* D = FHandle->Painter != nullptr ? FHandle->Painter->device() : nullptr;
  // A painter target can be read only when it paints on a QImage.
  if (D == nullptr || D->devType() != QInternal::Image) return clNone;
  const QImage* I = static_cast<const QImage*>(D);
  if (!I->valid(X, Y)) return clNone;
  return FromQColor(I->pixelColor(X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  // Only 24-bit bitmaps are written directly; 8-bit bitmaps and painter targets go through a paint
  // scope, which maps the colour to the nearest palette entry when it writes back.
  if (FHandle != nullptr && FHandle->Bitmap != nullptr) {
    TBitmap* B = FHandle->Bitmap;
    // Out-of-range coordinates return silently, without OnChange.
    if (B->Empty() || X < 0 || Y < 0 || X >= B->Width() || Y >= B->Height()) return;
    if (B->PixelFormat() == pf24bit) {
      // WritableImage gives the bitmap's own copy, so bitmaps sharing the image are unaffected.
      BYTE* Row = B->WritableImage().Row(Y);
      TColor C = ColorToRGB(Color);
      Row[3 * X] = GetBValue(C);
      Row[3 * X + 1] = GetGValue(C);
      Row[3 * X + 2] = GetRValue(C);
      if (OnChange) OnChange(this);
      return;
    }
  }
  TPaintScope S(FHandle);
  if (S.Painter() == nullptr) return;
  S.Painter()->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
  if (OnChange) OnChange(this);
}

TRect TCanvas::ClipRect() const {
  if (FHandle == nullptr) return TRect{};
  if (FHandle->Bitmap != nullptr) return Rect(0, 0, FHandle->Bitmap->Width(), FHandle->Bitmap->Height());
  QRect All(0, 0, FHandle->Width, FHandle->Height);
  QPainter* P = FHandle->Painter;
  // The clip is rounded outward to whole pixels and limited to the device size.
  if (P != nullptr && P->hasClipping()) All = All.intersected(P->clipBoundingRect().toAlignedRect());
  // Converts back to edge form, so Right = left + width.
  return Rect(All.left(), All.top(), All.left() + All.width(), All.top() + All.height());
}

// ---------------------------------------------------------------------------

namespace graphics_detail {

TPaintScope::TPaintScope(HDC DC) {
  if (DC == nullptr) return;
  if (DC->Painter != nullptr) {
    FPainter = DC->Painter;
    // A borrowed painter is saved here and restored in the destructor, so state set while drawing
    // does not leak to the painter's owner.
    FPainter->save();
    FWidth = DC->Width;
    FHeight = DC->Height;
    return;
  }
  TBitmap* B = DC->Bitmap;
  if (B == nullptr || B->Empty()) return;
  TBitmapImage& Img = B->WritableImage();
  FWidth = Img.Width;
  FHeight = Img.Height;
  if (Img.PixelFormat == pf24bit) {
    // The QImage wraps the bitmap's own rows with their stride, so painting writes the 24-bit
    // pixels in place and nothing has to be copied back.
    FImage = QImage(Img.Row(0), Img.Width, Img.Height, static_cast<qsizetype>(Img.Stride),
                    QImage::Format_BGR888);
  } else {
    // An 8-bit bitmap is painted on an RGB32 copy; FIndexedTarget tells the destructor to convert
    // that copy back.
    FImage = ImageOf(*B).convertToFormat(QImage::Format_RGB32);
    FIndexedTarget = B;
  }
  // Constructing the painter on FImage begins painting; FImage must be set up before this point.
  FOwn.emplace(&FImage);
  FPainter = &*FOwn;
}

TPaintScope::~TPaintScope() {
  // A scope for a null context or an empty bitmap has no painter and does nothing.
  if (FPainter == nullptr) return;
  if (!FOwn) {
    FPainter->restore();
    return;
  }
  // Painting must end before FImage is read back.
  FOwn->end();
  if (FIndexedTarget != nullptr) {
    // Back to the bitmap's own palette, each colour to its nearest entry.
    TBitmapImage& Img = FIndexedTarget->WritableImage();
    QList<QRgb> Table;
    for (TColor C : Img.Palette.Colors) Table.append(qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
    // An empty palette gets one black entry so that the conversion has a colour table.
    if (Table.isEmpty()) Table.append(qRgb(0, 0, 0));
    QImage Back = FImage.convertToFormat(QImage::Format_Indexed8, Table, Qt::ThresholdDither);
    // Each row copies Width bytes, one index per pixel, since the converted image's row padding
    // can differ from the bitmap's Stride.
    for (int Y = 0; Y < Img.Height; ++Y) std::memcpy(Img.Row(Y), Back.constScanLine(Y), static_cast<size_t>(Img.Width));
  }
}

}  // namespace graphics_detail
