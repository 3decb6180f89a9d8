// The preview maker's window: choose a folder and a reduction ratio, then write a reduced
// progressive copy of each of the folder's pictures into its Preview subfolder.
#pragma once

#include "ComCtrls.h"
#include "ELIEDIT.h"
#include "FileList.h"
#include "Forms.h"
#include "StdCtrls.h"

class TForm1 : public TForm {
 public:
  TEllipsisEdit* EllipsisEdit1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TLabel* Label2 = nullptr;
  TFileList* FileList1 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TLabel* Label3 = nullptr;

  void EllipsisEdit1EllipsisClick(TObject* Sender);
  void Button2Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);

  static TClassInfo& Info();
  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;
