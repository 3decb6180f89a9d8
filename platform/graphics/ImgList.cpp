// Image lists of small masked pictures.
#include "ImgList.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "GraphicsInternal.h"
#include "Reader.h"

using graphics_detail::TPaintScope;

// One picture: its colours as given, and the same with the mask as alpha.
struct TImageList::TEntry {
  // Keeps the pixels without their mask so that GetBitmap can copy them back; any part of the cell
  // that the source bitmap does not cover stays black.
  QImage Colors;  // RGB32, the list's size
  QImage Masked;  // ARGB32 premultiplied; transparent pixels have alpha 0
  // Mutable so that ImageOf, which holds only a const entry, can cache the grayed copy the first
  // time it is asked for.
  mutable QImage Disabled;  // made on first use
};

namespace {

// A null or empty bitmap gives a null QImage, which Add takes either as no picture (returning -1)
// or as no mask.
QImage RGBOf(TBitmap* B) {
  if (B == nullptr || B->Empty()) return QImage();
  return ImageOf(*B).convertToFormat(QImage::Format_RGB32);
}

// A grayed, embossed copy: dark pixels become a shadow with a light edge below right.
QImage Grayed(const QImage& Masked) {
  QImage Out(Masked.size(), QImage::Format_ARGB32_Premultiplied);
  Out.fill(Qt::transparent);
  const QRgb Light = qRgb(255, 255, 255);
  const QRgb Shadow = qRgb(128, 128, 128);
  auto Dark = [&](int X, int Y) {
    QRgb P = Masked.pixel(X, Y);
    // Transparent pixels are never dark, so the grayed copy keeps the picture's outline.
    return qAlpha(P) != 0 && qGray(P) < 192;
  };
  // The light pass runs first so that the shadow pass can overwrite it. With dark pixels at (0,0)
  // and (1,1), the first pass lights (1,1) and (2,2), and the second pass then turns (1,1) back to
  // shadow.
  for (int Y = 0; Y < Masked.height(); ++Y)
    for (int X = 0; X < Masked.width(); ++X)
      if (Dark(X, Y) && X + 1 < Out.width() && Y + 1 < Out.height()) Out.setPixel(X + 1, Y + 1, Light);
  for (int Y = 0; Y < Masked.height(); ++Y)
    for (int X = 0; X < Masked.width(); ++X)
      if (Dark(X, Y)) Out.setPixel(X, Y, Shadow);
  return Out;
}

}  // namespace

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}
TImageList::~TImageList() = default;

void TImageList::SetWidth(int Value) {
  // Values of zero or less, and the current value, are ignored. Any other value empties the list,
  // because its entries were cut at the old size.
  if (Value <= 0 || Value == FWidth) return;
  FWidth = Value;
  Clear();
}

void TImageList::SetHeight(int Value) {
  if (Value <= 0 || Value == FHeight) return;
  FHeight = Value;
  Clear();
}

int TImageList::Add(TBitmap* Image, TBitmap* Mask) {
  QImage Src = RGBOf(Image);
  if (Src.isNull()) return -1;
  QImage MaskSrc = RGBOf(Mask);
  // A bitmap wider than one picture holds several side by side.
  int Pieces = std::max(1, Src.width() / FWidth);
  // The pieces take consecutive indexes, and the one returned is the first of them.
  int First = Count();
  for (int I = 0; I < Pieces; ++I) {
    auto E = std::make_unique<TEntry>();
    E->Colors = QImage(FWidth, FHeight, QImage::Format_RGB32);
    E->Colors.fill(Qt::black);
    E->Masked = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    E->Masked.fill(Qt::transparent);
    for (int Y = 0; Y < FHeight && Y < Src.height(); ++Y) {
      for (int X = 0; X < FWidth && I * FWidth + X < Src.width(); ++X) {
        int SX = I * FWidth + X;
        QRgb P = Src.pixel(SX, Y);
        E->Colors.setPixel(X, Y, P);
        // A pixel outside the mask's area counts as opaque.
        bool Transparent = !MaskSrc.isNull() && SX < MaskSrc.width() && Y < MaskSrc.height() &&
                           (MaskSrc.pixel(SX, Y) & 0xFFFFFF) != 0;
        // Alpha 255 makes the colour a valid premultiplied opaque pixel.
        if (!Transparent) E->Masked.setPixel(X, Y, P | 0xFF000000u);
      }
    }
    FImages.push_back(std::move(E));
  }
  // OnChange fires once per call, however many pieces were added.
  Changed();
  return First;
}

int TImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  QImage Src = RGBOf(Image);
  if (Src.isNull()) return -1;
  TColor Key = ColorToRGB(MaskColor);
  QRgb KeyRgb = qRgb(GetRValue(Key), GetGValue(Key), GetBValue(Key));
  TBitmap Mask;
  Mask.SetSize(Src.width(), Src.height());
  TBitmapImage& M = Mask.WritableImage();
  // Every mask pixel starts black, which Add reads as opaque.
  for (int Y = 0; Y < Src.height(); ++Y) std::fill_n(M.Row(Y), 3 * static_cast<size_t>(Src.width()), BYTE(0));
  for (int Y = 0; Y < Src.height(); ++Y) {
    BYTE* Row = M.Row(Y);
    for (int X = 0; X < Src.width(); ++X)
      if ((Src.pixel(X, Y) & 0xFFFFFF) == (KeyRgb & 0xFFFFFF)) Row[3 * X] = Row[3 * X + 1] = Row[3 * X + 2] = 255;
  }
  return Add(Image, &Mask);
}

int TImageList::AddResource(const std::string& ResourceName) {
  TBitmap B;
  B.LoadFromResourceName(ResourceName);
  return AddMasked(&B, B.TransparentColor());
}

void TImageList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) ListIndexError(Index);
  FImages.erase(FImages.begin() + Index);
  Changed();
}

void TImageList::Clear() {
  // Clearing an empty list does not fire OnChange.
  if (FImages.empty()) return;
  FImages.clear();
  Changed();
}

const TImageList::TEntry* TImageList::Entry(int Index) const {
  return Index >= 0 && Index < Count() ? FImages[static_cast<size_t>(Index)].get() : nullptr;
}

QImage ImageOf(const TImageList& List, int Index, bool Enabled) {
  const TImageList::TEntry* P = List.Entry(Index);
  if (P == nullptr) return QImage();
  const TImageList::TEntry& E = *P;
  if (Enabled) return E.Masked;
  // Made once and then reused, because Masked does not change after Add.
  if (E.Disabled.isNull()) E.Disabled = Grayed(E.Masked);
  return E.Disabled;
}

void TImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  if (Canvas == nullptr || Index < 0 || Index >= Count()) return;
  QImage Img = ImageOf(*this, Index, Enabled);
  TPaintScope S(Canvas->Handle());
  // A canvas without a surface draws nothing.
  if (S.Painter() == nullptr) return;
  S.Painter()->drawImage(X, Y, Img);
}

bool TImageList::GetBitmap(int Index, TBitmap* Image) {
  if (Image == nullptr || Index < 0 || Index >= Count()) return false;
  const QImage& C = FImages[static_cast<size_t>(Index)]->Colors;
  Image->SetPixelFormat(pf24bit);
  Image->SetSize(FWidth, FHeight);
  TBitmapImage& I = Image->WritableImage();
  for (int Y = 0; Y < FHeight; ++Y) {
    BYTE* Row = I.Row(Y);
    for (int X = 0; X < FWidth; ++X) {
      QRgb P = C.pixel(X, Y);
      // The bitmap's 24-bit rows hold blue, green and red, in that order.
      Row[3 * X] = static_cast<BYTE>(qBlue(P));
      Row[3 * X + 1] = static_cast<BYTE>(qGreen(P));
      Row[3 * X + 2] = static_cast<BYTE>(qRed(P));
    }
  }
  return true;
}

void TImageList::Changed() {
  if (OnChange) OnChange(this);
}

void RegisterImgListClasses() {
  TClassInfo& Info = RegisterComponentClass<TImageList>("TImageList", "");
  RegisterProperty<TImageList>(Info, "Width", [](TImageList* L, TReader& R, const TPropValue& V) { L->SetWidth(R.Int(V)); });
  RegisterProperty<TImageList>(Info, "Height", [](TImageList* L, TReader& R, const TPropValue& V) { L->SetHeight(R.Int(V)); });
  // The pictures, as names of registered bitmap resources, in list order.
  RegisterProperty<TImageList>(Info, "Bitmaps", [](TImageList* L, TReader& R, const TPropValue& V) {
    // Cleared first so that the stored names replace the pictures rather than append to them. A
    // name that adds nothing shifts the indexes of the names after it.
    L->Clear();
    for (const std::string& Name : R.StrList(V)) L->AddResource(Name);
  });
  // Where the component sat on the designer's form.
  RegisterIgnoredProperties(Info, {"Left", "Top"});
}
