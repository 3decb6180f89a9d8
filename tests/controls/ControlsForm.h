// A form holding both shared controls, read from a description: a push button, the
// ellipsis box EllipsisEdit1 and the viewer's status bar StatusBar1 (609 x 19, panels 75,
// 100, 100, 75, 65, 50) with StatusProgressBar1 inside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "ELIEDIT.h"
#include "Forms.h"
#include "STSPRBAR.h"
#include "StdCtrls.h"

// The description; Progress is the stored progress bar's part from its bounds on, Edit
// more properties of the ellipsis box.
std::string Description(const std::string& Progress, const std::string& Edit = "");

// The progress bar as the viewer stores it.
extern const char* const ViewerProgressBar;

class TControlsForm : public TForm {
 public:
  TButton* Button1 = nullptr;
  TEllipsisEdit* EllipsisEdit1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TStatusProgressBar* StatusProgressBar1 = nullptr;
  std::vector<std::string> Log;
  std::vector<TObject*> Senders;
  std::vector<WORD> Keys;

  static TClassInfo& Info();

  explicit TControlsForm(const std::string& Text, TComponent* Owner = nullptr);

  void EllipsisEdit1EllipsisClick(TObject* Sender) {
    Log.push_back("ellipsis");
    Senders.push_back(Sender);
  }
  void EllipsisEdit1DblClick(TObject* Sender) {
    Log.push_back("dblclick");
    Senders.push_back(Sender);
  }
  void FormKeyDown(TObject*, WORD& Key, TShiftState) { Keys.push_back(Key); }
};

using ControlsFormPtr = std::unique_ptr<TControlsForm, TObjectDeleter>;
