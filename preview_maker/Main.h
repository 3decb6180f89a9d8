// The preview maker's window: choose a folder and a reduction ratio, then write a reduced
// progressive copy of each of the folder's pictures into its Preview subfolder.
#pragma once

#include "ComCtrls.h"
#include "ELIEDIT.h"
#include "FileList.h"
#include "Forms.h"
#include "StdCtrls.h"

// The components of the stored description and the handlers it binds.
#define TFORM1_PUBLISHED(Field, Handler)                 \
  Field(TEllipsisEdit, EllipsisEdit1)                    \
  Field(TProgressBar, ProgressBar1)                      \
  Field(TLabel, Label1)                                  \
  Field(TComboBox, ComboBox1)                            \
  Field(TLabel, Label2)                                  \
  Field(TFileList, FileList1)                            \
  Field(TButton, Button1)                                \
  Field(TButton, Button2)                                \
  Field(TLabel, Label3)                                  \
  Handler(EllipsisEdit1EllipsisClick, (TObject* Sender)) \
  Handler(Button2Click, (TObject* Sender))               \
  Handler(FormCreate, (TObject* Sender))                 \
  Handler(Button1Click, (TObject* Sender))

class TForm1 : public TForm {
 public:
  MERLO_FORM_PUBLISHED(TFORM1_PUBLISHED)

  static TClassInfo& Info();
  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;
