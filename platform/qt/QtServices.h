// The Qt toolkit's implementations of the class library's interfaces (Toolkit.h). The
// widget set's methods and each service live in the file of their concern.
#pragma once

#include "Toolkit.h"

class QtWidgetSet final : public TWidgetSet {
 public:
  TControlPeer* CreateControlPeer(TControl* Control) override;       // QtPeer.cpp
  TControlPeer* CreateGraphicPeer(TGraphicControl* Control) override;  // QtExtCtrls.cpp
  TControlPeer* CreateContainerPeer(TWinControl* Control) override;    // QtExtCtrls.cpp
  TControlPeer* CreateFormPeer(TCustomForm* Form) override;            // QtForms.cpp
  TControlPeer* CreateToolBarPeer(TToolBar* Bar) override;             // QtToolBar.cpp
  TControlPeer* CreateToolButtonPeer(TToolButton* Button) override;
  TControlPeer* CreateProgressBarPeer(TProgressBar* Bar) override;     // QtProgressBar.cpp
  TControlPeer* CreateTreeViewPeer(TTreeView* Tree) override;          // QtTreeView.cpp
  TControlPeer* CreateTrackBarPeer(TTrackBar* Bar) override;           // QtTrackBar.cpp
  TControlPeer* CreatePageControlPeer(TPageControl* Pages) override;   // QtPageControl.cpp
  TControlPeer* CreateSplitterPeer(TSplitter* Splitter) override;      // QtExtCtrls.cpp
  TControlPeer* CreateImagePeer(TImage* Image) override;
  TControlPeer* CreateSpeedButtonPeer(TSpeedButton* Button) override;
  TControlPeer* CreateButtonPeer(TButton* Button) override;            // QtStdCtrls.cpp
  TControlPeer* CreateCheckBoxPeer(TCheckBox* Box) override;
  TControlPeer* CreateRadioGroupPeer(TCustomRadioGroup* Group) override;
  TControlPeer* CreateComboBoxPeer(TCustomComboBox* Box) override;
  TControlPeer* CreateMemoPeer(TCustomMemo* Memo) override;
};

TApplicationService& QtApplicationService();  // QtApplication.cpp
TScreenService& QtScreenService();            // QtApplication.cpp
TDialogService& QtDialogService();            // QtDialogs.cpp
TMenuService& QtMenuService();                // QtMenus.cpp
TPrinterService& QtPrinterService();          // QtPrinters.cpp
TClipboardService& QtClipboardService();      // QtClipbrd.cpp
TShellService& QtShellService();              // QtShell.cpp

// The native printer of a printer object (for tests).
class QPrinter;
QPrinter* QtPrinterOf(TPrinter* Printer);  // QtPrinters.cpp

// The application's filter of the dialog keys (Enter, Escape), installed at start-up.
void InstallDialogKeys();  // QtStdCtrls.cpp
// The application's style: the classic cues of focused and disabled controls.
void InstallClassicStyle();  // QtStyle.cpp
