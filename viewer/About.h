// The about box: the program's icon, product label and version, a disclaimer and two
// links to the maker, handed to the desktop's opener.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// The components of the stored description and the handlers it binds.
#define TABOUTBOX_PUBLISHED(Field, Handler) \
  Field(TPanel, Panel1)                     \
  Field(TImage, Image1)                     \
  Field(TLabel, ProductName)                \
  Field(TLabel, Version)                    \
  Field(TLabel, Label1)                     \
  Field(TBevel, Bevel1)                     \
  Field(TLabel, Label2)                     \
  Field(TLabel, Label3)                     \
  Field(TLabel, Label4)                     \
  Field(TButton, OKButton)                  \
  Field(TPanel, Panel2)                     \
  Field(TLabel, Label5)                     \
  Field(TLabel, Label6)                     \
  Field(TLabel, Label7)                     \
  Field(TLabel, Label8)                     \
  Handler(Label7Click, (TObject* Sender))   \
  Handler(Label8Click, (TObject* Sender))

class TAboutBox : public TForm {
 public:
  MERLO_FORM_PUBLISHED(TABOUTBOX_PUBLISHED)

  static TClassInfo& Info();
  explicit TAboutBox(TComponent* Owner);
};

extern TAboutBox* AboutBox;
