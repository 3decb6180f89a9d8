// The folder tree: the picture index of the viewer. Folder nodes and their picture nodes
// carry records with absolute node indexes, on which all navigation is arithmetic.
#include <deque>
#include <vector>

#include "BinaryFile.h"
#include "Main.h"
#include "PictureSizes.h"

namespace {

// The lists read only the entries' names and kind bits, so the search reads no status of
// the plain files and folders it lists.
TStringListPtr Search(const std::string& Pattern, Integer Attr, bool (*Keep)(const TSearchRec&)) {
  TStringListPtr List(new TStringList);
  TSearchRec SR;
  if (FindFirst(Pattern, Attr, SR, fdKinds) == 0) {
    do {
      if (Keep(SR)) List->Add(SR.Name);
    } while (FindNext(SR) == 0);
    FindClose(SR);
  }
  List->Sort();
  return List;
}

// Pictures listed ahead of the tree while workers measure them: enough to keep every
// worker busy, few enough that a build stopped by an error has not listed much in vain.
constexpr int ListedAhead = 4096;

}  // namespace

TStringListPtr TMainForm::GetDirNameList(const std::string& Pattern) {
  return Search(Pattern, faDirectory, [](const TSearchRec& SR) {
    return SR.Attr == faDirectory && SR.Name != "." && SR.Name != "..";
  });
}

TStringListPtr TMainForm::GetFileNameList(const std::string& Pattern) {
  return Search(Pattern, faArchive, [](const TSearchRec& SR) { return !SR.Name.empty(); });
}

// The folder and file lists are made here, in order; each picture's size is taken by
// TPictureSizes (on its workers, ahead of the tree) and consumed in tree order, so the
// nodes, the records and the first error are those of measuring one picture after the
// other. With one worker the folders are listed and measured one after the other.
void TMainForm::MakeFolderTree() {
  TTreeNodes* Items = TreeView->Items();
  Items->Clear();
  Items->BeginUpdate();
  const std::string& Root = FLoadSetPath;
  const bool Trailing = IsPathDelimiter(Root, static_cast<int>(Root.size()));
  const std::string Sep(1, PathDelim);
  TTreeNode* DirNode = nullptr;  // the folder being filled
  int Added = 0;                 // its picture nodes so far
  try {
    TPictureSizes Sizes(TPictureSizes::Workers());
    const int Ahead = Sizes.Parallel() ? ListedAhead : 0;
    struct TListed {
      std::string Name;
      TStringListPtr Files;
    };
    std::deque<TListed> Listed;  // folders listed and queued, not yet in the tree
    int ListedPictures = 0;
    int Counter = 0;
    auto AddFolder = [&] {
      const std::string D = std::move(Listed.front().Name);
      TStringListPtr Files = std::move(Listed.front().Files);
      Listed.pop_front();
      const int N = Files->Count();
      ListedPictures -= N;
      auto* Dir = new TDirNameRec{D, N, Counter + 1, Counter + N};
      DirNode = Items->AddObject(nullptr, D, Dir);
      DirNode->SetImageIndex(0);
      DirNode->SetSelectedIndex(0);
      Added = 0;
      const int DirIndex = Counter++;
      for (int J = 0; J < N; ++J) {
        Int64 Size = 0;
        if (int Code = Sizes.TakeNext(Size)) RaiseInOutError(Code);
        const std::string& F = Files->Strings(J);
        auto* Rec = new TFileNameRec{F, D, J + 1, N, Counter, DirIndex, Size};
        TTreeNode* Node = Items->AddChildObject(DirNode, F, Rec);
        Node->SetImageIndex(1);
        Node->SetSelectedIndex(1);
        ++Added;
        ++Counter;
      }
      DirNode = nullptr;
    };
    TStringListPtr Dirs = GetDirNameList(Trailing ? Root + "*.*" : Root + Sep + "*.*");
    for (int I = 0; I < Dirs->Count(); ++I) {
      const std::string D = Dirs->Strings(I);
      TStringListPtr Files = GetFileNameList(Trailing ? Root + D + Sep + "*.jpg" : Root + Sep + D + Sep + "*.jpg");
      const int N = Files->Count();
      if (N == 0) continue;
      std::vector<std::string> Names;
      Names.reserve(static_cast<size_t>(N));
      for (int J = 0; J < N; ++J) Names.push_back(Files->Strings(J));
      Sizes.Queue(Root + Sep + D + Sep, std::move(Names));
      Listed.push_back({D, std::move(Files)});
      ListedPictures += N;
      while (ListedPictures > Ahead) AddFolder();
    }
    while (!Listed.empty()) AddFolder();
  } catch (...) {
    // A picture that could not be measured ends the build. The folder being filled keeps
    // the pictures added so far, its numbers corrected to them; without any it goes.
    if (DirNode != nullptr) {
      if (Added == 0) {
        DirNode->Delete();
      } else {
        auto* Dir = static_cast<TDirNameRec*>(DirNode->Data());
        Dir->FileCount = Added;
        Dir->LastIndex = Dir->FirstIndex + Added - 1;
        for (int K = 0; K < DirNode->Count(); ++K) static_cast<TFileNameRec*>(DirNode->Item(K)->Data())->FileCount = Added;
      }
    }
    Items->EndUpdate();
    throw;
  }
  Items->EndUpdate();
}

TFileNameRec& TMainForm::FileRec(int Index) const {
  return *static_cast<TFileNameRec*>(TreeView->Items()->Item(Index)->Data());
}

TDirNameRec& TMainForm::DirRec(int Index) const {
  return *static_cast<TDirNameRec*>(TreeView->Items()->Item(Index)->Data());
}

std::string TMainForm::PictureFolder(const TFileNameRec& R) const { return FLoadSetPath + PathDelim + R.DirName + PathDelim; }

std::string TMainForm::PicturePath(const TFileNameRec& R) const { return PictureFolder(R) + R.FileName; }

std::string TMainForm::PreviewPath(const TFileNameRec& R) const {
  return PictureFolder(R) + "Preview" + PathDelim + R.FileName;
}

void TMainForm::N1Click(TObject* Sender) {
  // The refresh item is never enabled: the tree is rebuilt only when the root folder changes.
}
