// Panels, splitters, scroll boxes, images, shapes, bevels.
#include "ExtCtrls.h"

#include <algorithm>

#include "Buttons.h"
#include "Jpeg.h"
#include "Reader.h"
#include "Toolkit.h"

namespace {

// Sets the canvas brush to a solid colour and fills R; the brush stays changed, so callers that
// care must restore it.
void FillStrip(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

}  // namespace

// Draws Width one-pixel rings inward from R's edges, shrinking R by one pixel on every side per
// ring, so R ends as the area inside the frame. It stops early once R is empty. Example: R =
// (0,0,10,10) with Width 2 ends as (2,2,8,8).
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width) {
  // The strips take a brush of their own; the canvas keeps its brush.
  TBrush Saved;
  Saved.Assign(Canvas->Brush());
  for (int I = 0; I < Width && R.Width() > 0 && R.Height() > 0; ++I) {
    // Top and left take the top colour, except the corners that touch the bottom or
    // right edge, which belong to the bottom colour.
    FillStrip(Canvas, Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), TopColor);
    FillStrip(Canvas, Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1), TopColor);
    FillStrip(Canvas, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), BottomColor);
    FillStrip(Canvas, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), BottomColor);
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  }
  Canvas->Brush()->Assign(&Saved);
}

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FWidth = 185;
  FHeight = 41;
  FColor = clBtnFace;
  FControlStyle << csAcceptsControls;
}

TControlPeer* TCustomPanel::CreatePeer() { return Toolkit().WidgetSet->CreateContainerPeer(this); }

// Borders and bevels decide AdjustClientRect's inset, so a change reaches the frame peer, realigns
// the children and repaints.
void TCustomPanel::FrameChanged() {
  if (auto* P = PeerAs<TFramePeer>(this)) P->FrameChanged();
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  FrameChanged();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // A bevel width below 1 becomes 1, so 0 gives 1.
  Value = std::max(1, Value);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderWidth(int Value) {
  // Negative border widths become 0.
  Value = std::max(0, Value);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  FrameChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  // Any style other than bsNone is stored as bsSingle.
  if (Value != bsNone) Value = bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  FrameChanged();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

TRect TCustomPanel::ClientRect() const {
  // A single border takes 2 pixels on each side, and the size never goes negative: 185 by 41 gives
  // 181 by 37.
  int B = FBorderStyle == bsSingle ? 2 : 0;
  return Rect(0, 0, std::max(0, FWidth - 2 * B), std::max(0, FHeight - 2 * B));
}

void TCustomPanel::AdjustClientRect(TRect& R) {
  TCustomControl::AdjustClientRect(R);
  // Children keep clear of the border width and of each bevel present. Example: BorderWidth 2 with
  // both bevels 1 wide gives an inset of 4.
  int Inset = FBorderWidth;
  if (FBevelOuter != bvNone) Inset += FBevelWidth;
  if (FBevelInner != bvNone) Inset += FBevelWidth;
  R = Rect(R.Left + Inset, R.Top + Inset, R.Right - Inset, R.Bottom - Inset);
}

namespace {

void PanelBevel(TCanvas* C, TRect& R, TPanelBevel Bevel, int Width) {
  if (Bevel == bvNone) return;
  if (Bevel == bvLowered)
    Frame3D(C, R, clBtnShadow, clBtnHighlight, Width);
  else
    Frame3D(C, R, clBtnHighlight, clBtnShadow, Width);
}

}  // namespace

void TCustomPanel::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  // Outer bevel, border in the panel colour, inner bevel, then the fill: each Frame3D call shrinks
  // R, so the layers nest with the same insets AdjustClientRect uses.
  PanelBevel(C, R, FBevelOuter, FBevelWidth);
  Frame3D(C, R, FColor, FColor, FBorderWidth);
  PanelBevel(C, R, FBevelInner, FBevelWidth);
  FillStrip(C, R, FColor);
  std::string S = Caption();
  if (S.empty()) return;
  // A clear brush leaves the fill behind the text.
  C->Brush()->SetStyle(bsClear);
  C->Font()->Assign(&FFont);
  int W = C->TextWidth(S);
  int H = C->TextHeight(S);
  // Centred unless left or right justified; the text is also centred vertically in the inner rect
  // and clipped to it by TextRect.
  int X = R.Left + (R.Width() - W) / 2;
  if (FAlignment == taLeftJustify) X = R.Left;
  else if (FAlignment == taRightJustify) X = R.Right - W;
  C->TextRect(R, X, R.Top + (R.Height() - H) / 2, S);
}

// ---------------------------------------------------------------------------
// TSplitter

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  FAlign = alLeft;
  FWidth = 3;
  FHeight = 100;
  FCursor = crHSplit;
  FColor = clBtnFace;
  FParentColor = true;
}

TControlPeer* TSplitter::CreatePeer() { return Toolkit().WidgetSet->CreateSplitterPeer(this); }

void TSplitter::SetBeveled(bool Value) {
  if (Value == FBeveled) return;
  FBeveled = Value;
  Invalidate();
}

void TSplitter::UpdateCursorForAlign() {
  // The resize cursor follows the direction of the split.
  if (FCursor != crHSplit && FCursor != crVSplit) return;
  TCursor Want = Horizontal() ? crHSplit : crVSplit;
  if (Want != FCursor) SetCursor(Want);
}

bool TSplitter::WMSetCursor() {
  // Run at each cursor request, so the cursor follows a changed Align.
  UpdateCursorForAlign();
  return false;
}

void TSplitter::Loaded() {
  TGraphicControl::Loaded();
  // Align comes from the stream, so the cursor is matched once loading ends.
  UpdateCursorForAlign();
}

void TSplitter::Paint() {
  TCanvas* C = Canvas();
  TRect R = ClientRect();
  FillStrip(C, R, FColor);
  if (!FBeveled) return;
  // A raised ridge along the split: light on the leading long side, shadow on the other.
  if (Horizontal()) {
    FillStrip(C, Rect(R.Left, R.Top, R.Left + 1, R.Bottom), clBtnHighlight);
    FillStrip(C, Rect(R.Right - 1, R.Top, R.Right, R.Bottom), clBtnShadow);
  } else {
    FillStrip(C, Rect(R.Left, R.Top, R.Right, R.Top + 1), clBtnHighlight);
    FillStrip(C, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), clBtnShadow);
  }
}

// Finds the sibling this splitter resizes: the first visible, enabled control with the same Align
// whose bounds hold the probe point. Example: an alLeft splitter at (100,0) probes (99,0), which a
// left panel 100 wide from x 0 contains.
TControl* TSplitter::FindControl() const {
  if (FParent == nullptr) return nullptr;
  // The point just outside the splitter on the side of the control it resizes.
  TPoint P = Point(FLeft, FTop);
  switch (FAlign) {
    case alLeft: P.X -= 1; break;
    case alRight: P.X += FWidth; break;
    case alTop: P.Y -= 1; break;
    case alBottom: P.Y += FHeight; break;
    default: return nullptr;
  }
  for (int I = 0; I < FParent->ControlCount(); ++I) {
    TControl* C = FParent->Controls(I);
    if (C == this || !C->Visible() || !C->Enabled() || C->Align() != FAlign) continue;
    TRect R = C->BoundsRect();
    // A control of no width or height still counts on the splitter's side.
    if (R.Width() == 0) (FAlign == alLeft || FAlign == alTop) ? --R.Left : ++R.Right;
    if (R.Height() == 0) (FAlign == alLeft || FAlign == alTop) ? --R.Top : ++R.Bottom;
    if (PtInRect(R, P)) return C;
  }
  return nullptr;
}

// Delta is the mouse's move in parent coordinates since MouseDown, negated for alRight and
// alBottom because the control lies beyond the splitter there. Example: alLeft, FOldSize 100,
// FDownPos 103, mouse at parent x 150 gives 100 + 47 = 147 before clamping. std::max keeps the
// upper bound at least FMinSize, as std::clamp needs.
int TSplitter::SplitSize(int X, int Y) const {
  int Delta = 0;
  switch (FAlign) {
    case alLeft: Delta = FLeft + X - FDownPos; break;
    case alRight: Delta = FDownPos - (FLeft + X); break;
    case alTop: Delta = FTop + Y - FDownPos; break;
    case alBottom: Delta = FDownPos - (FTop + Y); break;
    default: break;
  }
  // Both sides keep MinSize: the control by the lower bound, the rest by the upper.
  return std::clamp(FOldSize + Delta, FMinSize, std::max(FMinSize, FMaxSize));
}

// FMaxSize is the parent's adjusted client extent, less FMinSize and every visible control on the
// same axis (the splitter included), plus the control's own size added back. Example: extent 400,
// MinSize 30, a 100 wide left panel and this 3 wide splitter give 400 - 30 - 103 + 100 = 367,
// leaving 30 for the rest.
void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FParent == nullptr) return;
  FControl = FindControl();
  if (FControl == nullptr) return;
  TRect Area = FParent->ClientRect();
  FParent->AdjustClientRect(Area);
  bool H = Horizontal();
  FMaxSize = (H ? Area.Width() : Area.Height()) - FMinSize;
  for (int I = 0; I < FParent->ControlCount(); ++I) {
    TControl* C = FParent->Controls(I);
    if (!C->Visible()) continue;
    if (H && (C->Align() == alLeft || C->Align() == alRight)) FMaxSize -= C->Width();
    if (!H && (C->Align() == alTop || C->Align() == alBottom)) FMaxSize -= C->Height();
  }
  FOldSize = H ? FControl->Width() : FControl->Height();
  FMaxSize += FOldSize;
  // FDownPos is in parent coordinates, so SplitSize stays right while the splitter itself moves
  // during a live resize.
  FDownPos = H ? FLeft + X : FTop + Y;
  FNewSize = FOldSize;
  if (FResizeStyle == rsLine || FResizeStyle == rsPattern) ShowDragLine(FNewSize);
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // FControl is set only between MouseDown and MouseUp, so moves outside a drag do nothing; an
  // unchanged size is skipped.
  if (FControl == nullptr) return;
  int S = SplitSize(X, Y);
  if (S == FNewSize) return;
  FNewSize = S;
  // rsUpdate resizes live, rsLine and rsPattern move the drag line, and rsNone waits for MouseUp.
  if (FResizeStyle == rsUpdate)
    ApplySize(S);
  else if (FResizeStyle != rsNone)
    ShowDragLine(S);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FControl == nullptr) return;
  // Ends the drag: the line goes, the final size is applied, and OnMoved fires even when the size
  // did not change.
  if (auto* P = PeerAs<TSplitterPeer>(this)) P->HideDragLine();
  int S = SplitSize(X, Y);
  ApplySize(S);
  FControl = nullptr;
  if (OnMoved) OnMoved(this);
}

// Places the line where the splitter would stand. Example: alLeft with the control at left 0 and
// NewSize 150 puts the line at x 150; alRight measures back from the control's right edge by
// NewSize plus the splitter's width.
void TSplitter::ShowDragLine(int NewSize) {
  auto* P = PeerAs<TSplitterPeer>(this);
  if (P == nullptr || FControl == nullptr) return;
  // Where the splitter would stand with the control at the new size.
  TRect R = BoundsRect();
  switch (FAlign) {
    case alLeft: R = Bounds(FControl->Left() + NewSize, FTop, FWidth, FHeight); break;
    case alRight: R = Bounds(FControl->Left() + FControl->Width() - NewSize - FWidth, FTop, FWidth, FHeight); break;
    case alTop: R = Bounds(FLeft, FControl->Top() + NewSize, FWidth, FHeight); break;
    case alBottom: R = Bounds(FLeft, FControl->Top() + FControl->Height() - NewSize - FHeight, FWidth, FHeight); break;
    default: break;
  }
  P->ShowDragLine(R);
}

void TSplitter::ApplySize(int NewSize) {
  if (FControl == nullptr) return;
  if (Horizontal()) {
    // Width for a horizontal split, height otherwise, set only when it differs.
    if (FControl->Width() != NewSize) FControl->SetWidth(NewSize);
  } else if (FControl->Height() != NewSize) {
    FControl->SetHeight(NewSize);
  }
}

// ---------------------------------------------------------------------------
// Scroll box

TScrollingWinControl::TScrollingWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
  FWidth = 185;
  FHeight = 41;
  FColor = clBtnFace;
  FControlStyle << csAcceptsControls;
}

TControlPeer* TScrollBox::CreatePeer() { return Toolkit().WidgetSet->CreateContainerPeer(this); }

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
  // As on the panel, a style other than bsNone becomes bsSingle; ClientRect depends on it, so the
  // children are realigned.
  if (Value != bsNone) Value = bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (auto* P = PeerAs<TFramePeer>(this)) P->FrameChanged();
  Realign();
}

TRect TScrollBox::ClientRect() const {
  int B = FBorderStyle == bsSingle ? 2 : 0;
  return Rect(0, 0, std::max(0, FWidth - 2 * B), std::max(0, FHeight - 2 * B));
}

// ---------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 50;
  FHeight = 50;
}

TControlPeer* TBevel::CreatePeer() { return Toolkit().WidgetSet->CreateGraphicPeer(this); }

void TBevel::SetShape(TBevelShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* C = Canvas();
  // bsLowered draws shadow on the top and left and highlight on the bottom and right; bsRaised
  // swaps them.
  TColor Dark = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor Light = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  int W = FWidth, H = FHeight;
  TRect R = ClientRect();
  switch (FShape) {
    case bsBox:
      Frame3D(C, R, Dark, Light, 1);
      break;
    case bsFrame: {
      // An etched frame: the dark one, and the light one a pixel below right.
      TRect Outer = Rect(0, 0, W - 1, H - 1);
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Dark);
      // FrameRect outlines with the brush colour: the dark frame spans (0,0) to (W-1,H-1) and the
      // light one (1,1) to (W,H).
      C->FrameRect(Outer);
      C->Brush()->SetColor(Light);
      C->FrameRect(Rect(1, 1, W, H));
      break;
    }
    case bsTopLine:
      // Each line is two pixels: the Dark one nearer the top or left, the Light one after it.
      FillStrip(C, Rect(0, 0, W, 1), Dark);
      FillStrip(C, Rect(0, 1, W, 2), Light);
      break;
    case bsBottomLine:
      FillStrip(C, Rect(0, H - 2, W, H - 1), Dark);
      FillStrip(C, Rect(0, H - 1, W, H), Light);
      break;
    case bsLeftLine:
      FillStrip(C, Rect(0, 0, 1, H), Dark);
      FillStrip(C, Rect(1, 0, 2, H), Light);
      break;
    case bsRightLine:
      FillStrip(C, Rect(W - 2, 0, W - 1, H), Dark);
      FillStrip(C, Rect(W - 1, 0, W, H), Light);
      break;
    // Takes room but draws nothing.
    case bsSpacer:
      break;
  }
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  FWidth = 65;
  FHeight = 65;
  // Any change to the brush or pen repaints the shape.
  FBrush.OnChange = [this](TObject*) { Invalidate(); };
  FPen.OnChange = [this](TObject*) { Invalidate(); };
}

TControlPeer* TShape::CreatePeer() { return Toolkit().WidgetSet->CreateGraphicPeer(this); }

void TShape::SetShape(TShapeType Value) {
  if (Value == FShape) return;
  FShape = Value;
  Invalidate();
}

void TShape::Paint() {
  TCanvas* C = Canvas();
  C->Pen()->Assign(&FPen);
  C->Brush()->Assign(&FBrush);
  // The canvas keeps the outline inside the rectangle, so the shape fills the control.
  if (FShape == stSquare) {
    // The square's side is the shorter dimension, centred along the other: 100 by 60 gives a 60
    // square at (20,0).
    int S = std::min(FWidth, FHeight);
    int X = (FWidth - S) / 2, Y = (FHeight - S) / 2;
    C->Rectangle(X, Y, X + S, Y + S);
  } else {
    C->Rectangle(0, 0, FWidth, FHeight);
  }
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
  FWidth = 105;
  FHeight = 105;
  // Picture changes and load progress are routed back to this image.
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
  FPicture->OnProgress = [this](TObject* Sender, TProgressStage Stage, BYTE Percent, bool RedrawNow,
                                const TRect& R, const std::string& Msg) {
    Progress(Sender, Stage, Percent, RedrawNow, R, Msg);
  };
}

TControlPeer* TImage::CreatePeer() { return Toolkit().WidgetSet->CreateImagePeer(this); }

TImage::~TImage() {
  // Detached first, so nothing FPicture fires while it is destroyed along with the image reaches
  // this object.
  FPicture->OnChange = nullptr;
  FPicture->OnProgress = nullptr;
}

void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

void TImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetAutoSize(bool Value) {
  FAutoSize = Value;
  // Resizes only to a non-empty picture; turning AutoSize off keeps the current size.
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
}

void TImage::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Invalidate();
}

void TImage::PictureChanged() {
  // The generation lets a decode of an earlier picture see that it was replaced. A JPEG moves
  // through Waiting, Scheduled, Decoding and Done; any other picture stays at None and draws at
  // once.
  ++FGeneration;
  // A JPEG picture decodes after the image has been painted once.
  FDecodeState = dynamic_cast<TJPEGImage*>(FPicture->Graphic()) != nullptr ? TDecodeState::Waiting : TDecodeState::None;
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  Invalidate();
}

TRect TImage::DestRect() const {
  int W = FPicture->Width(), H = FPicture->Height();
  TRect C = ClientRect();
  if (FStretch) return C;
  // Centring may give negative offsets: a 140 wide picture in a 100 wide client starts at -20.
  if (FCenter) return Bounds((C.Width() - W) / 2, (C.Height() - H) / 2, W, H);
  return Bounds(0, 0, W, H);
}

void TImage::Paint() {
  TGraphic* G = FPicture->Graphic();
  if (G == nullptr || G->Empty()) return;
  // Waiting and Scheduled draw nothing, and only Waiting with a non-zero size asks for a decode
  // through FDecodeRequested. Decoding still draws, as for the repaints Progress asks for.
  if (FDecodeState == TDecodeState::Waiting || FDecodeState == TDecodeState::Scheduled) {
    // Drawing now would decode inside the paint; the peer runs the decode right after it.
    if (FDecodeState == TDecodeState::Waiting && FWidth > 0 && FHeight > 0) FDecodeRequested = true;
    return;
  }
  // The graphic's transparency follows the image's only when they differ.
  if (G->Transparent() != FTransparent) G->SetTransparent(FTransparent);
  Canvas()->StretchDraw(DestRect(), G);
}

// Hands out each request once; it becomes Scheduled only while the state is still Waiting, so a
// picture in any other state yields false.
bool TImage::TakeDecodeRequest() {
  if (!FDecodeRequested) return false;
  FDecodeRequested = false;
  if (FDecodeState != TDecodeState::Waiting) return false;
  FDecodeState = TDecodeState::Scheduled;
  return true;
}

void TImage::DecodePicture() {
  if (FDecodeState != TDecodeState::Scheduled) return;
  auto* J = dynamic_cast<TJPEGImage*>(FPicture->Graphic());
  if (J == nullptr) return;
  if (!Showing() || FWidth <= 0 || FHeight <= 0) {
    // Hidden again before the decode came: it waits for the next paint.
    FDecodeState = TDecodeState::Waiting;
    return;
  }
  const unsigned Generation = FGeneration;
  FDecodeState = TDecodeState::Decoding;
  auto Finish = [&] {
    // A picture replaced by a progress handler keeps its own state.
    if (Generation != FGeneration) return;
    FDecodeState = TDecodeState::Done;
    Invalidate();
  };
  // Finish runs on success and on failure alike, so a failed decode also ends in Done and paints
  // stop waiting for it; the exception then goes on to the caller.
  try {
    J->DIBNeeded();
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
}

void TImage::Progress(TObject* /*Sender*/, TProgressStage Stage, BYTE PercentDone, bool RedrawNow, const TRect& R,
                      const std::string& Msg) {
  // Painted at once, while the decode goes on, so the decoded part is visible.
  if (FIncrementalDisplay && RedrawNow && Stage == psRunning) Repaint();
  // The user's OnProgress comes after the incremental repaint and sees every stage.
  if (OnProgress) OnProgress(this, Stage, PercentDone, RedrawNow, R, Msg);
}

// ---------------------------------------------------------------------------
// Stored properties

namespace {

// Maps the stored enumeration names to panel bevels.
TPanelBevel ReadPanelBevel(TReader& R, const TPropValue& V) {
  return R.Enum<TPanelBevel>(V, {{"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}});
}

}  // namespace

void RegisterExtCtrlsClasses() {
  {
    using P = TCustomPanel;
    // Panel properties are registered under TCustomPanel, and TPanel names it as its base when
    // registered.
    TClassInfo& I = RegisterClassInfo("TCustomPanel", "TCustomControl");
    RegisterProperty<P>(I, "BevelInner", [](P* O, TReader& R, const TPropValue& V) { O->SetBevelInner(ReadPanelBevel(R, V)); });
    RegisterProperty<P>(I, "BevelOuter", [](P* O, TReader& R, const TPropValue& V) { O->SetBevelOuter(ReadPanelBevel(R, V)); });
    RegisterProperty<P>(I, "BevelWidth", [](P* O, TReader& R, const TPropValue& V) { O->SetBevelWidth(R.Int(V)); });
    RegisterProperty<P>(I, "BorderWidth", [](P* O, TReader& R, const TPropValue& V) { O->SetBorderWidth(R.Int(V)); });
    RegisterProperty<P>(I, "BorderStyle", [](P* O, TReader& R, const TPropValue& V) { O->SetBorderStyle(ReadBorderStyle(R, V)); });
    RegisterProperty<P>(I, "Alignment", [](P* O, TReader& R, const TPropValue& V) {
      O->SetAlignment(ReadAlignment(R, V));
    });
    // FullRepaint is read and dropped.
    RegisterIgnoredProperties(I, {"FullRepaint"});
    RegisterComponentClass<TPanel>("TPanel", "TCustomPanel");
  }
  {
    using S = TSplitter;
    TClassInfo& I = RegisterComponentClass<TSplitter>("TSplitter", "TGraphicControl");
    RegisterProperty<S>(I, "MinSize", [](S* O, TReader& R, const TPropValue& V) { O->SetMinSize(R.Int(V)); });
    RegisterProperty<S>(I, "Beveled", [](S* O, TReader& R, const TPropValue& V) { O->SetBeveled(R.Bool(V)); });
    RegisterProperty<S>(I, "ResizeStyle", [](S* O, TReader& R, const TPropValue& V) {
      O->SetResizeStyle(R.Enum<TResizeStyle>(V, {{"rsNone", rsNone}, {"rsLine", rsLine}, {"rsUpdate", rsUpdate}, {"rsPattern", rsPattern}}));
    });
    RegisterProperty<S>(I, "OnMoved", [](S* O, TReader& R, const TPropValue& V) { O->OnMoved = R.Method<TNotifyEvent>(V); });
    RegisterIgnoredProperties(I, {"AutoSnap"});
  }
  {
    using B = TScrollingWinControl;
    TClassInfo& I = RegisterClassInfo("TScrollingWinControl", "TWinControl");
    RegisterProperty<B>(I, "AutoScroll", [](B* O, TReader& R, const TPropValue& V) { O->SetAutoScroll(R.Bool(V)); });
    for (const char* Bar : {"HorzScrollBar", "VertScrollBar"}) {
      // The first letter tells the bars apart, and Horz is captured by value, so each lambda keeps
      // its own bar.
      const bool Horz = Bar[0] == 'H';
      RegisterProperty<B>(I, std::string(Bar) + ".Visible", [Horz](B* O, TReader& R, const TPropValue& V) {
        (Horz ? O->HorzScrollBar() : O->VertScrollBar())->SetVisible(R.Bool(V));
      });
      RegisterProperty<B>(I, std::string(Bar) + ".Smooth", [Horz](B* O, TReader& R, const TPropValue& V) {
        (Horz ? O->HorzScrollBar() : O->VertScrollBar())->SetSmooth(R.Bool(V));
      });
    }
    using SB = TScrollBox;
    TClassInfo& S = RegisterComponentClass<TScrollBox>("TScrollBox", "TScrollingWinControl");
    RegisterProperty<SB>(S, "BorderStyle", [](SB* O, TReader& R, const TPropValue& V) { O->SetBorderStyle(ReadBorderStyle(R, V)); });
  }
  {
    using B = TBevel;
    TClassInfo& I = RegisterComponentClass<TBevel>("TBevel", "TGraphicControl");
    RegisterProperty<B>(I, "Shape", [](B* O, TReader& R, const TPropValue& V) {
      O->SetShape(R.Enum<TBevelShape>(V, {{"bsBox", bsBox}, {"bsFrame", bsFrame}, {"bsTopLine", bsTopLine},
                                          {"bsBottomLine", bsBottomLine}, {"bsLeftLine", bsLeftLine},
                                          {"bsRightLine", bsRightLine}, {"bsSpacer", bsSpacer}}));
    });
    RegisterProperty<B>(I, "Style", [](B* O, TReader& R, const TPropValue& V) {
      O->SetStyle(R.Enum<TBevelStyle>(V, {{"bsLowered", bsLowered}, {"bsRaised", bsRaised}}));
    });
  }
  {
    using S = TShape;
    TClassInfo& I = RegisterComponentClass<TShape>("TShape", "TGraphicControl");
    RegisterProperty<S>(I, "Shape", [](S* O, TReader& R, const TPropValue& V) {
      O->SetShape(R.Enum<TShapeType>(V, {{"stRectangle", stRectangle}, {"stSquare", stSquare}}));
    });
    RegisterProperty<S>(I, "Brush.Color", [](S* O, TReader& R, const TPropValue& V) { O->Brush()->SetColor(ReadColor(R, V)); });
    RegisterProperty<S>(I, "Brush.Style", [](S* O, TReader& R, const TPropValue& V) {
      O->Brush()->SetStyle(R.Enum<TBrushStyle>(V, {{"bsSolid", bsSolid}, {"bsClear", bsClear}}));
    });
    RegisterProperty<S>(I, "Pen.Color", [](S* O, TReader& R, const TPropValue& V) { O->Pen()->SetColor(ReadColor(R, V)); });
    RegisterProperty<S>(I, "Pen.Width", [](S* O, TReader& R, const TPropValue& V) { O->Pen()->SetWidth(R.Int(V)); });
    RegisterProperty<S>(I, "Pen.Style", [](S* O, TReader& R, const TPropValue& V) {
      O->Pen()->SetStyle(R.Enum<TPenStyle>(V, {{"psSolid", psSolid}, {"psClear", psClear}}));
    });
  }
  {
    using Im = TImage;
    TClassInfo& I = RegisterComponentClass<TImage>("TImage", "TGraphicControl");
    RegisterProperty<Im>(I, "Picture", [](Im* O, TReader& R, const TPropValue& V) {
      // A picture compiled into the program, by its resource name.
      TBitmap B;
      // The stored value is a resource name, loaded into a bitmap that is then given to the
      // picture.
      B.LoadFromResourceName(R.Str(V));
      O->Picture()->SetGraphic(&B);
    });
    RegisterProperty<Im>(I, "Stretch", [](Im* O, TReader& R, const TPropValue& V) { O->SetStretch(R.Bool(V)); });
    RegisterProperty<Im>(I, "Center", [](Im* O, TReader& R, const TPropValue& V) { O->SetCenter(R.Bool(V)); });
    RegisterProperty<Im>(I, "AutoSize", [](Im* O, TReader& R, const TPropValue& V) { O->SetAutoSize(R.Bool(V)); });
    RegisterProperty<Im>(I, "Transparent", [](Im* O, TReader& R, const TPropValue& V) { O->SetTransparent(R.Bool(V)); });
    RegisterProperty<Im>(I, "IncrementalDisplay", [](Im* O, TReader& R, const TPropValue& V) { O->SetIncrementalDisplay(R.Bool(V)); });
    RegisterProperty<Im>(I, "OnProgress", [](Im* O, TReader& R, const TPropValue& V) { O->OnProgress = R.Method<TProgressEvent>(V); });
  }
  // Button classes register along with these, so this one call covers both.
  RegisterButtonsClasses();
}
