// Image lists of small masked pictures.
#include "ImgList.h"

#include <QImage>

// Each entry keeps one picture as a QImage.
struct TImageList::TEntry {
  QImage Image;
};

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}
TImageList::~TImageList() = default;
// Setting the width or height only records the value: pictures already in the list are not
// rescaled, and Changed is not called.
void TImageList::SetWidth(int Value) { FWidth = Value; }
void TImageList::SetHeight(int Value) { FHeight = Value; }
int TImageList::Add(TBitmap*, TBitmap*) { return -1; }
int TImageList::AddMasked(TBitmap*, TColor) { return -1; }
int TImageList::AddResource(const std::string&) { return -1; }
void TImageList::Delete(int) {}
// Clear removes every entry at once, without calling Changed.
void TImageList::Clear() { FImages.clear(); }
void TImageList::Draw(TCanvas*, int, int, int, bool) {}
bool TImageList::GetBitmap(int, TBitmap*) { return false; }
// For any index and either flag, the result is a null QImage, which a caller can detect with
// isNull().
QImage TImageList::ToQImage(int, bool) const { return QImage(); }
void TImageList::Changed() {}
void RegisterImgListClasses() {}
