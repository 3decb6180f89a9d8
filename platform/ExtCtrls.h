// Panels, splitters, scroll boxes, bevels, shapes and images.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"
#include "StdCtrls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TShapeType { stRectangle, stSquare };
enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };

// Draws a 3-D frame of Width pixels inside Rect (TopColor on the top and left edges,
// BottomColor on the others, the corners that touch the bottom or right edge included)
// and shrinks Rect by it. The frame-drawing of every control and peer.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// ---------------------------------------------------------------------------
// Panel: a windowed container with an outer and an inner bevel, an optional border and a
// caption. The bevels and BorderWidth take room from the client area for alignment; a
// bsSingle border (2 pixels, sunken) lies outside the client area.

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);

  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel Value);
  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel Value);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  TRect ClientRect() const override;
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;

 protected:
  TControlPeer* CreatePeer() override;
  void TextChanged() override { Invalidate(); }
  void FrameChanged();

 private:
  TPanelBevel FBevelInner = bvNone;
  TPanelBevel FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// ---------------------------------------------------------------------------
// Splitter: dragging it resizes the visible control aligned to the same side directly
// before it (the one it touches), keeping at least MinSize pixels for that control and
// for the room left on the other side; the parent then realigns.

class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* AOwner);

  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value) { FMinSize = Value < 1 ? 1 : Value; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool Value);
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }

  TNotifyEvent OnMoved;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool WMSetCursor() override;
  void Loaded() override;

  // The control that a drag resizes, or none.
  TControl* FindControl() const;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
  void UpdateCursorForAlign();
  int SplitSize(int X, int Y) const;
  void ShowDragLine(int NewSize);
  void ApplySize(int NewSize);
  TControl* FControl = nullptr;
  int FMinSize = 30;
  int FMaxSize = 0;
  int FDownPos = 0;     // the press, along the drag axis, in the parent's client coordinates
  int FOldSize = 0;
  int FNewSize = 0;
  bool FBeveled = false;
  TResizeStyle FResizeStyle = rsPattern;
};


// ---------------------------------------------------------------------------
// Scroll box. Only what the programs use: no automatic scrolling; the scroll bars can be
// hidden; a bsSingle border is 2 pixels, sunken. ScrollBy (TWinControl) moves the children
// and the painted pixels.

class TControlScrollBar : public TPersistent {
 public:
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }

 private:
  bool FVisible = true;
  bool FSmooth = false;
};

class TScrollingWinControl : public TWinControl {
 public:
  explicit TScrollingWinControl(TComponent* AOwner);
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool Value) { FAutoScroll = Value; }
  TControlScrollBar* HorzScrollBar() { return &FHorzScrollBar; }
  TControlScrollBar* VertScrollBar() { return &FVertScrollBar; }

 private:
  bool FAutoScroll = true;
  TControlScrollBar FHorzScrollBar;
  TControlScrollBar FVertScrollBar;
};

class TScrollBox : public TScrollingWinControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TRect ClientRect() const override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  TBorderStyle FBorderStyle = bsSingle;
};


// ---------------------------------------------------------------------------
// Bevel: a sunken or raised frame or line.

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);
  void Paint() override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// ---------------------------------------------------------------------------
// Shape: a rectangle (or square) drawn with its pen and filled with its brush.

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* AOwner);
  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  TBrush* Brush() { return &FBrush; }
  TPen* Pen() { return &FPen; }
  void Paint() override;

 protected:
  TControlPeer* CreatePeer() override;

 private:
  TShapeType FShape = stRectangle;
  TBrush FBrush;
  TPen FPen;
};

// ---------------------------------------------------------------------------
// Image: shows a picture, stretched into the client area, centred, or at its top-left.
// A picture that still has to decode (a JPEG loaded from a file) decodes right after the
// image is first painted in a real window, reporting its progress through OnProgress
// (sender: the image); with IncrementalDisplay the image repaints at every running stage,
// so the decoded part shows while decoding goes on. A hidden or empty-sized image does
// not decode.

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool IncrementalDisplay() const { return FIncrementalDisplay; }
  void SetIncrementalDisplay(bool Value) { FIncrementalDisplay = Value; }

  TProgressEvent OnProgress;

  void Paint() override;

  // For the peer: whether a paint found the picture waiting for its decode (cleared by
  // the call), and the decode itself, run right after that paint.
  bool TakeDecodeRequest();
  void DecodePicture();

 protected:
  TControlPeer* CreatePeer() override;
  virtual void Progress(TObject* Sender, TProgressStage Stage, BYTE PercentDone, bool RedrawNow,
                        const TRect& R, const std::string& Msg);

 private:
  void PictureChanged();
  TRect DestRect() const;
  enum class TDecodeState { None, Waiting, Scheduled, Decoding, Done };
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FAutoSize = false;
  bool FTransparent = false;
  bool FIncrementalDisplay = false;
  TDecodeState FDecodeState = TDecodeState::None;
  bool FDecodeRequested = false;
  unsigned FGeneration = 0;  // counts picture changes
};

// Registers the classes of this unit and of Buttons with the form reader.
void RegisterExtCtrlsClasses();
