// Panels, splitters, scroll boxes, images, shapes, bevels.
#include "ExtCtrls.h"

#include "Buttons.h"

void Frame3D(TCanvas*, TRect&, TColor, TColor, int) {}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
void TCustomPanel::SetBevelInner(TPanelBevel Value) { FBevelInner = Value; }
void TCustomPanel::SetBevelOuter(TPanelBevel Value) { FBevelOuter = Value; }
void TCustomPanel::SetBevelWidth(int Value) { FBevelWidth = Value; }
void TCustomPanel::SetBorderWidth(int Value) { FBorderWidth = Value; }
void TCustomPanel::SetBorderStyle(TBorderStyle Value) { FBorderStyle = Value; }
void TCustomPanel::SetAlignment(TAlignment Value) { FAlignment = Value; }
TRect TCustomPanel::ClientRect() const { return TCustomControl::ClientRect(); }
void TCustomPanel::AdjustClientRect(TRect&) {}
void TCustomPanel::Paint() {}
void TCustomPanel::FrameChanged() {}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {}
void TSplitter::SetBeveled(bool Value) { FBeveled = Value; }
void TSplitter::Paint() {}
void TSplitter::MouseDown(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseDown(B, S, X, Y); }
void TSplitter::MouseMove(TShiftState S, int X, int Y) { TGraphicControl::MouseMove(S, X, Y); }
void TSplitter::MouseUp(TMouseButton B, TShiftState S, int X, int Y) { TGraphicControl::MouseUp(B, S, X, Y); }
bool TSplitter::WMSetCursor() { return false; }
void TSplitter::Loaded() { TGraphicControl::Loaded(); }
TControl* TSplitter::FindControl() const { return nullptr; }
TControlPeer* TSplitter::CreatePeer() { return TGraphicControl::CreatePeer(); }

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}
TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {}
void TScrollBox::SetBorderStyle(TBorderStyle Value) { FBorderStyle = Value; }
TRect TScrollBox::ClientRect() const { return TScrollingWinControl::ClientRect(); }

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {}
void TBevel::SetShape(TBevelShape Value) { FShape = Value; }
void TBevel::SetStyle(TBevelStyle Value) { FStyle = Value; }
void TBevel::Paint() {}

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {}
void TShape::SetShape(TShapeType Value) { FShape = Value; }
void TShape::Paint() {}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {}
TImage::~TImage() = default;
void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }
void TImage::SetStretch(bool Value) { FStretch = Value; }
void TImage::SetCenter(bool Value) { FCenter = Value; }
void TImage::SetAutoSize(bool Value) { FAutoSize = Value; }
void TImage::SetTransparent(bool Value) { FTransparent = Value; }
void TImage::Paint() {}
bool TImage::TakeDecodeRequest() { return false; }
void TImage::DecodePicture() {}
TControlPeer* TImage::CreatePeer() { return TGraphicControl::CreatePeer(); }
void TImage::Progress(TObject*, TProgressStage, BYTE, bool, const TRect&, const std::string&) {}

void RegisterExtCtrlsClasses() { RegisterButtonsClasses(); }
