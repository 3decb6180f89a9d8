// TFileList: the sorted names of a folder's entries that match a list of wildcard masks
// and a set of entry kinds, each with a TInfo of its time, size and attributes. The
// folder is read again only when the folder, the masks or the kinds change; a linked
// directory box is followed by polling its folder.
#pragma once

#include <string>

#include "Classes.h"
#include "StringList.h"

class TTimer;

// Kinds of entry; member i stands for the attribute bit 2 to the power i. ftNormal lists
// every entry that the search returns.
enum class TFileAttr { ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal };
using TFileType = TSet<TFileAttr>;
inline constexpr TFileAttr ftReadOnly = TFileAttr::ftReadOnly;
inline constexpr TFileAttr ftHidden = TFileAttr::ftHidden;
inline constexpr TFileAttr ftSystem = TFileAttr::ftSystem;
inline constexpr TFileAttr ftVolumeID = TFileAttr::ftVolumeID;
inline constexpr TFileAttr ftDirectory = TFileAttr::ftDirectory;
inline constexpr TFileAttr ftArchive = TFileAttr::ftArchive;
inline constexpr TFileAttr ftNormal = TFileAttr::ftNormal;

// What a directory list box offers a file list: its current folder.
class TDirectoryListBox : public TComponent {
 public:
  explicit TDirectoryListBox(TComponent* AOwner) : TComponent(AOwner) {}
  const std::string& Directory() const { return FDirectory; }
  void SetDirectory(const std::string& Value) { FDirectory = Value; }

 private:
  std::string FDirectory;
};

// The facts of one listed entry, as the directory search reported them.
class TInfo : public TObject {
 public:
  Integer Time = 0;  // last write, local time: DOS date << 16 | DOS time
  Integer Size = 0;  // low 32 bits of the size in bytes
  Integer Attr = 0;  // attribute bits
};

class TFileList : public TComponent {
 public:
  explicit TFileList(TComponent* AOwner);
  ~TFileList() override;

  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TDirectoryListBox* DirBox() const { return FDirBox; }
  void SetDirBox(TDirectoryListBox* Value);
  TFileType FileType() const { return FFileType; }
  void SetFileType(TFileType Value);
  TStrings* Mask() const { return FMask; }
  void SetMask(TStrings* Value);
  const std::string& Directory() const { return FDirectory; }
  void SetDirectory(const std::string& Value);
  // One string per entry, with its TInfo as the string's object; read it, never change it.
  TStringList* Files() const { return FFiles; }

  TNotifyEvent OnChange;
  TNotifyEvent OnDirChange;

 protected:
  virtual void Change();
  virtual void DirChange();
  void ReadFiles();
  void ClearInfos();

 private:
  void TimerTick(TObject* Sender);

  std::string FDirectory;
  TFileType FFileType;
  TStringList* FFiles = nullptr;
  TStrings* FMask = nullptr;
  TDirectoryListBox* FDirBox = nullptr;
  TTimer* FTimer = nullptr;
};

// Registers TFileList and TDirectoryListBox with the form reader (idempotent).
void RegisterFileListClasses();
