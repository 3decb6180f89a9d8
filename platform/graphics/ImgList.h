// Image lists: equally sized small pictures with a transparency mask, drawn by index
// (tool-bar buttons, tree nodes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner);
  ~TImageList() override;

  // Picture size; 16 x 16 unless set. Changing it empties the list.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value);
  void SetHeight(int Value);
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds Image (cut or padded to the list's size) with Mask, whose set (non-black)
  // pixels are transparent; no mask: fully opaque. Returns the new index.
  int Add(TBitmap* Image, TBitmap* Mask);
  // Adds Image with every pixel of MaskColor transparent. Returns the new index.
  int AddMasked(TBitmap* Image, TColor MaskColor);
  // Loads a registered bitmap resource, transparent by its bottom-left pixel's colour.
  int AddResource(const std::string& ResourceName);
  void Delete(int Index);
  void Clear();

  // Draws picture Index with its top-left at X, Y; a disabled picture is drawn grayed.
  // An index outside the list draws nothing.
  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
  // Copies the colours of picture Index (without its mask) into Image as a 24-bit
  // bitmap of the list's size. False for an index outside the list.
  bool GetBitmap(int Index, TBitmap* Image);

  // After every change of the pictures.
  TNotifyEvent OnChange;

  // Picture Index as the graphics layer keeps it (DeviceContext.h); none outside the list.
  struct TEntry;
  const TEntry* Entry(int Index) const;

 private:
  void Changed();
  std::vector<std::unique_ptr<TEntry>> FImages;
  int FWidth = 16;
  int FHeight = 16;
};

// Registers TImageList and its stored properties with the form reader.
void RegisterImgListClasses();
