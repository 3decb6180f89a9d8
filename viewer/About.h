// The about box: the program's icon, product label and version, a disclaimer and two
// links to the maker, handed to the desktop's opener.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TAboutBox : public TForm {
 public:
  TPanel* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Label1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TButton* OKButton = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TLabel* Label8 = nullptr;

  void Label7Click(TObject* Sender);
  void Label8Click(TObject* Sender);

  static TClassInfo& Info();
  explicit TAboutBox(TComponent* Owner);
};

extern TAboutBox* AboutBox;
