// Common controls: tool bar, status bar, progress bar, tree view, track bar and page
// control, each family in a file of its own (ComCtrls*.cpp); here their stored properties.
#include "ComCtrls.h"

#include "Consts.h"
#include "Reader.h"

namespace {

// Forwards to RegisterProperty with the setter taken as a std::function of C, so each lambda below
// converts at the call and the class is named once, in the template argument.
template <class C>
void Prop(TClassInfo& Info, const char* Name, std::function<void(C*, TReader&, const TPropValue&)> Setter) {
  RegisterProperty<C>(Info, Name, std::move(Setter));
}

// Reads a stored Panels collection. Each item becomes one new panel, and each of its assignments
// sets one attribute of that panel in the order stored; attributes an item leaves out keep the
// values Add gives a fresh panel.
void ReadPanels(TStatusBar* Bar, TReader& R, const TPropValue& V) {
  // A value that is not a collection is reported through BadValue under the name Panels; the
  // panels are not yet touched at that point.
  if (V.K != TPropValue::Kind::Collection) R.BadValue(V, "Panels");
  TStatusPanels* Panels = Bar->Panels();
  // BeginUpdate and EndUpdate bracket the clearing and every addition below.
  Panels->BeginUpdate();
  // The stored list replaces the panels outright: a bar read with two items ends with two panels,
  // whatever it held before.
  Panels->Clear();
  for (const auto& Item : V.Coll) {
    TStatusPanel* P = Panels->Add();
    for (const TPropAssign& A : Item) {
      const TPropValue& PV = A.Value;
      // Style and Bevel accept only the enum names listed with them. Any other attribute name is
      // reported through SUnknownProperty as Panels.<name>, with the line of its value.
      if (TCaseLess::Equal(A.Name, "Width"))
        P->SetWidth(R.Int(PV));
      else if (TCaseLess::Equal(A.Name, "Text"))
        P->SetText(R.Str(PV));
      else if (TCaseLess::Equal(A.Name, "Alignment"))
        P->SetAlignment(ReadAlignment(R, PV));
      else if (TCaseLess::Equal(A.Name, "Style"))
        P->SetStyle(R.Enum<TStatusPanelStyle>(PV, {{"psText", psText}, {"psOwnerDraw", psOwnerDraw}}));
      else if (TCaseLess::Equal(A.Name, "Bevel"))
        P->SetBevel(R.Enum<TStatusPanelBevel>(PV, {{"pbNone", pbNone}, {"pbLowered", pbLowered}, {"pbRaised", pbRaised}}));
      else
        R.Error(PV, Format(Consts::SUnknownProperty, R.DescName(), PV.Line, "Panels." + A.Name));
    }
  }
  Panels->EndUpdate();
}

}  // namespace

// Registers each common-control class under its stored name and its ancestor's name, then the
// properties its stored forms may set; RegisterImgListClasses runs before any of them.
void RegisterComCtrlsClasses() {
  RegisterImgListClasses();

  TClassInfo& Button = RegisterComponentClass<TToolButton>("TToolButton", "TGraphicControl");
  // Style accepts exactly tbsButton, tbsCheck and tbsSeparator; any other name is left to R.Enum
  // to report.
  Prop<TToolButton>(Button, "Style", [](TToolButton* B, TReader& R, const TPropValue& V) {
    B->SetStyle(R.Enum<TToolButtonStyle>(V, {{"tbsButton", tbsButton}, {"tbsCheck", tbsCheck}, {"tbsSeparator", tbsSeparator}}));
  });
  Prop<TToolButton>(Button, "Down", [](TToolButton* B, TReader& R, const TPropValue& V) { B->SetDown(R.Bool(V)); });
  Prop<TToolButton>(Button, "ImageIndex", [](TToolButton* B, TReader& R, const TPropValue& V) { B->SetImageIndex(R.Int(V)); });

  TClassInfo& Bar = RegisterComponentClass<TToolBar>("TToolBar", "TWinControl");
  // Image lists are references: the setter runs from the callback when R.Reference resolves the
  // name, not while the property itself is read, so the list may be stored after the bar.
  Prop<TToolBar>(Bar, "Images", [](TToolBar* B, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [B](TImageList* L) { B->SetImages(L); });
  });
  Prop<TToolBar>(Bar, "DisabledImages", [](TToolBar* B, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [B](TImageList* L) { B->SetDisabledImages(L); });
  });
  Prop<TToolBar>(Bar, "Flat", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetFlat(R.Bool(V)); });
  Prop<TToolBar>(Bar, "ButtonWidth", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetButtonWidth(R.Int(V)); });
  Prop<TToolBar>(Bar, "ButtonHeight", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetButtonHeight(R.Int(V)); });
  Prop<TToolBar>(Bar, "ShowCaptions", [](TToolBar* B, TReader& R, const TPropValue& V) { B->SetShowCaptions(R.Bool(V)); });
  // The bar's edge is always the 2-pixel line along its top.
  RegisterIgnoredProperties(Bar, {"EdgeBorders", "EdgeInner", "EdgeOuter"});

  TClassInfo& Status = RegisterComponentClass<TStatusBar>("TStatusBar", "TCustomControl");
  // The bar's panels come from the one collection property read by ReadPanels; SimplePanel and
  // SimpleText are separate properties of the bar itself.
  Prop<TStatusBar>(Status, "Panels", [](TStatusBar* B, TReader& R, const TPropValue& V) { ReadPanels(B, R, V); });
  Prop<TStatusBar>(Status, "SimplePanel", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSimplePanel(R.Bool(V)); });
  Prop<TStatusBar>(Status, "SimpleText", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSimpleText(R.Str(V)); });
  Prop<TStatusBar>(Status, "SizeGrip", [](TStatusBar* B, TReader& R, const TPropValue& V) { B->SetSizeGrip(R.Bool(V)); });
  // The draw-panel handler is read as a TDrawPanelEvent and stored straight into the event field,
  // with no setter.
  Prop<TStatusBar>(Status, "OnDrawPanel", [](TStatusBar* B, TReader& R, const TPropValue& V) {
    B->OnDrawPanel = R.Method<TDrawPanelEvent>(V);
  });

  TClassInfo& Progress = RegisterComponentClass<TProgressBar>("TProgressBar", "TWinControl");
  // Min, Max, Position and Step are each passed to their setter as read, in the order the stored
  // form lists them.
  Prop<TProgressBar>(Progress, "Min", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetMin(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Max", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetMax(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Position", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetPosition(R.Int(V)); });
  Prop<TProgressBar>(Progress, "Smooth", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetSmooth(R.Bool(V)); });
  Prop<TProgressBar>(Progress, "Step", [](TProgressBar* P, TReader& R, const TPropValue& V) { P->SetStep(R.Int(V)); });

  TClassInfo& Tree = RegisterComponentClass<TTreeView>("TTreeView", "TWinControl");
  // The tree view reads its Images reference in the same way as the tool bar, then the indent and
  // six flags through their setters.
  Prop<TTreeView>(Tree, "Images", [](TTreeView* T, TReader& R, const TPropValue& V) {
    R.Reference<TImageList>(V, [T](TImageList* L) { T->SetImages(L); });
  });
  Prop<TTreeView>(Tree, "Indent", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetIndent(R.Int(V)); });
  Prop<TTreeView>(Tree, "ReadOnly", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetReadOnly(R.Bool(V)); });
  Prop<TTreeView>(Tree, "HideSelection", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetHideSelection(R.Bool(V)); });
  Prop<TTreeView>(Tree, "HotTrack", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetHotTrack(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowLines", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowLines(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowButtons", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowButtons(R.Bool(V)); });
  Prop<TTreeView>(Tree, "ShowRoot", [](TTreeView* T, TReader& R, const TPropValue& V) { T->SetShowRoot(R.Bool(V)); });
  // Both events are stored straight into their fields, each read as the method type its field
  // holds.
  Prop<TTreeView>(Tree, "OnChange", [](TTreeView* T, TReader& R, const TPropValue& V) { T->OnChange = R.Method<TTVChangedEvent>(V); });
  Prop<TTreeView>(Tree, "OnDeletion", [](TTreeView* T, TReader& R, const TPropValue& V) {
    T->OnDeletion = R.Method<TTVExpandedEvent>(V);
  });

  TClassInfo& Track = RegisterComponentClass<TTrackBar>("TTrackBar", "TWinControl");
  // Track bars read range, position, step sizes, frequency and thumb length as integers; the three
  // enum properties accept only the names listed with each.
  Prop<TTrackBar>(Track, "Min", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetMin(R.Int(V)); });
  Prop<TTrackBar>(Track, "Max", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetMax(R.Int(V)); });
  Prop<TTrackBar>(Track, "Position", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetPosition(R.Int(V)); });
  Prop<TTrackBar>(Track, "LineSize", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetLineSize(R.Int(V)); });
  Prop<TTrackBar>(Track, "PageSize", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetPageSize(R.Int(V)); });
  Prop<TTrackBar>(Track, "Frequency", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetFrequency(R.Int(V)); });
  Prop<TTrackBar>(Track, "TickMarks", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetTickMarks(R.Enum<TTickMark>(V, {{"tmBottomRight", tmBottomRight}, {"tmTopLeft", tmTopLeft}, {"tmBoth", tmBoth}}));
  });
  Prop<TTrackBar>(Track, "TickStyle", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetTickStyle(R.Enum<TTickStyle>(V, {{"tsNone", tsNone}, {"tsAuto", tsAuto}, {"tsManual", tsManual}}));
  });
  Prop<TTrackBar>(Track, "ThumbLength", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->SetThumbLength(R.Int(V)); });
  Prop<TTrackBar>(Track, "Orientation", [](TTrackBar* T, TReader& R, const TPropValue& V) {
    T->SetOrientation(R.Enum<TTrackBarOrientation>(V, {{"trHorizontal", trHorizontal}, {"trVertical", trVertical}}));
  });
  Prop<TTrackBar>(Track, "OnChange", [](TTrackBar* T, TReader& R, const TPropValue& V) { T->OnChange = R.Method<TNotifyEvent>(V); });

  TClassInfo& Pages = RegisterComponentClass<TPageControl>("TPageControl", "TWinControl");
  // ActivePage is a reference to a TTabSheet, set from the resolving callback like the other
  // references.
  Prop<TPageControl>(Pages, "ActivePage", [](TPageControl* P, TReader& R, const TPropValue& V) {
    R.Reference<TTabSheet>(V, [P](TTabSheet* S) { P->SetActivePage(S); });
  });
  Prop<TPageControl>(Pages, "OnChange", [](TPageControl* P, TReader& R, const TPropValue& V) { P->OnChange = R.Method<TNotifyEvent>(V); });

  TClassInfo& Sheet = RegisterComponentClass<TTabSheet>("TTabSheet", "TWinControl");
  Prop<TTabSheet>(Sheet, "PageControl", [](TTabSheet* S, TReader& R, const TPropValue& V) {
    // A sheet joins its page control only through its own PageControl reference callback, while
    // PageIndex below is applied as soon as it is read.
    R.Reference<TPageControl>(V, [S](TPageControl* P) { S->SetPageControl(P); });
  });
  Prop<TTabSheet>(Sheet, "PageIndex", [](TTabSheet* S, TReader& R, const TPropValue& V) { S->SetPageIndex(R.Int(V)); });
}
