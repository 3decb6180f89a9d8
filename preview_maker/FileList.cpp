/*
 * Keeps a sorted list of a folder's entries that match a set of wildcard masks and entry kinds,
 * each name carrying a TInfo that the list owns. Any change of folder, masks or kinds rereads the
 * whole folder through ReadFiles, which frees the old TInfo objects first. A folder change also
 * raises OnDirChange. When a box is linked at load time, a timer copies its folder into the list
 * every 200 ms. RegisterFileListClasses maps the stored properties onto the list, so a description
 * can build it.
 */
#include "FileList.h"

#include <memory>

#include "Reader.h"
#include "Timer.h"

TFileList::TFileList(TComponent* AOwner) : TComponent(AOwner) {
  FFiles = new TStringList;
  FMask = new TStringList;
  // Until set otherwise, every entry that the search returns is listed.
  FFileType = TFileType{ftNormal};
}

TFileList::~TFileList() {
  // The TInfo objects are freed while FFiles still exists, since ClearInfos walks it.
  ClearInfos();
  FreeAndNil(FMask);
  FreeAndNil(FFiles);
}

void TFileList::Loaded() {
  TComponent::Loaded();
  // Only a box linked in the stored description is followed.
  if (FDirBox != nullptr) {
    // Owned by this list and freed with it; a box linked only after loading gets no timer, so its
    // folder is not followed.
    FTimer = new TTimer(this);
    FTimer->SetInterval(200);
    FTimer->SetEnabled(true);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerTick(Sender); });
  }
}

void TFileList::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDirBox) FDirBox = nullptr;
}

void TFileList::SetDirBox(TDirectoryListBox* Value) {
  if (Value == FDirBox) return;
  if (FDirBox != nullptr) FDirBox->RemoveFreeNotification(this);
  FDirBox = Value;
  // A box owned elsewhere must still tell this list when it goes away.
  if (FDirBox != nullptr) FDirBox->FreeNotification(this);
}

void TFileList::SetFileType(TFileType Value) {
  if (Value == FFileType) return;
  FFileType = Value;
  ReadFiles();
}

void TFileList::SetMask(TStrings* Value) {
  if (Value == FMask) return;
  FMask->Assign(Value);
  ReadFiles();
}

void TFileList::SetDirectory(const std::string& Value) {
  if (Value == FDirectory) return;
  FDirectory = Value;
  ReadFiles();
  DirChange();
}

void TFileList::Change() {
  if (OnChange) OnChange(this);
}

void TFileList::DirChange() {
  if (OnDirChange) OnDirChange(this);
}

void TFileList::ReadFiles() {
  // Member i of the kind set becomes bit 2 to the power i: {ftHidden, ftDirectory} gives 2 | 16 =
  // 18.
  Integer AttrMask = 0;
  for (int I = 0; I <= static_cast<int>(ftNormal); ++I)
    if (FFileType.Contains(static_cast<TFileAttr>(I))) AttrMask |= Integer{1} << I;
  // The file-system root is the one folder that already ends with the delimiter; every
  // other folder text gets one between itself and the mask.
  const std::string Separator = FDirectory == std::string(1, PathDelim) ? std::string() : std::string(1, PathDelim);
  ClearInfos();
  FFiles->Clear();
  if (!FFileType.Empty()) {
    const bool All = FFileType.Contains(ftNormal);
    for (int M = 0; M < FMask->Count(); ++M) {
      TSearchRec SR;
      int Found = FindFirst(FDirectory + Separator + FMask->Strings(M), AttrMask, SR);
      while (Found == 0) {
        // With ftNormal every found entry is kept; otherwise an entry needs one of the chosen
        // bits.
        if (All || (SR.Attr & AttrMask) != 0) {
          // Held by unique_ptr until the list has taken it, so a throwing AddObject does not leak
          // it.
          std::unique_ptr<TInfo, TObjectDeleter> Info(new TInfo);
          Info->Time = SR.Time;
          Info->Size = SR.Size;
          Info->Attr = SR.Attr;
          // Folders are listed in brackets, e.g. [Sub], and files by their bare name.
          FFiles->AddObject((SR.Attr & faDirectory) != 0 ? "[" + SR.Name + "]" : SR.Name, Info.get());
          Info.release();
        }
        Found = FindNext(SR);
      }
      FindClose(SR);
    }
  }
  FFiles->Sort();
}

void TFileList::ClearInfos() {
  for (int I = 0; I < FFiles->Count(); ++I) {
    TObject* Info = FFiles->Objects(I);
    if (Info != nullptr) {
      // The slot is cleared before the free, so the list never points at a freed object.
      FFiles->SetObject(I, nullptr);
      Info->Free();
    }
  }
}

void TFileList::TimerTick(TObject* /*Sender*/) {
  if (FDirBox != nullptr) SetDirectory(FDirBox->Directory());
}

void RegisterFileListClasses() {
  static const bool Done = [] {
    RegisterComponentClass<TDirectoryListBox>("TDirectoryListBox", "");
    TClassInfo& Info = RegisterComponentClass<TFileList>("TFileList", "");
    using F = TFileList;
    RegisterProperty<F>(Info, "DirBox", [](F* O, TReader& R, const TPropValue& V) {
      R.Reference<TDirectoryListBox>(V, [O](TDirectoryListBox* Box) { O->SetDirBox(Box); });
    });
    RegisterProperty<F>(Info, "FileType", [](F* O, TReader& R, const TPropValue& V) {
      O->SetFileType(R.SetOf<TFileType, TFileAttr>(
          V, {{"ftReadOnly", ftReadOnly}, {"ftHidden", ftHidden}, {"ftSystem", ftSystem},
              {"ftVolumeID", ftVolumeID}, {"ftDirectory", ftDirectory}, {"ftArchive", ftArchive},
              {"ftNormal", ftNormal}}));
    });
    // The stored strings go straight into the existing list, without its writer.
    RegisterProperty<F>(Info, "Mask", [](F* O, TReader& R, const TPropValue& V) {
      std::vector<std::string> Masks = R.StrList(V);
      O->Mask()->Clear();
      for (const std::string& S : Masks) O->Mask()->Add(S);
    });
    RegisterProperty<F>(Info, "OnChange", [](F* O, TReader& R, const TPropValue& V) { O->OnChange = R.Method<TNotifyEvent>(V); });
    RegisterProperty<F>(Info, "OnDirChange", [](F* O, TReader& R, const TPropValue& V) {
      O->OnDirChange = R.Method<TNotifyEvent>(V);
    });
    return true;
  }();
  (void)Done;
}
