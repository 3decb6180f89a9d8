/*
 * Builds the general list operations on the abstract Count, Strings, Insert, Delete and Clear, and
 * gives TStringList a vector of string and object pairs as storage. Compound operations wrap their
 * steps in BeginUpdate and EndUpdate, so a TStringList raises OnChange once, at the outer
 * EndUpdate, rather than once per step. The bracket depth lives in TStrings; TStringList only
 * records in FChangedWhileUpdating that a change came during a bracket, and replays it when
 * SetUpdateState(false) arrives. The base Objects and SetObject store nothing, so a descendant
 * that does not override them drops objects.
 */
#include "StringList.h"

#include "Consts.h"
#include "NameOrder.h"

namespace {
// Runs Change inside an update bracket that is closed also when Change throws.
template <class F>
void InUpdate(TStrings& S, F Change) {
  // BeginUpdate comes before the try, so EndUpdate runs only for a bracket that was actually
  // opened.
  S.BeginUpdate();
  try {
    Change();
  } catch (...) {
    S.EndUpdate();
    throw;
  }
  S.EndUpdate();
}
}  // namespace

// The base version deletes and re-inserts at the same index, keeping the object it read before the
// deletion; TStringList overrides this and replaces the string in place.
void TStrings::SetString(int Index, const std::string& S) {
  TObject* O = Objects(Index);
  InUpdate(*this, [&] {
    Delete(Index);
    InsertObject(Index, S, O);
  });
}

// No object storage here: every index reads as nullptr, and SetObject below ignores what it is
// given.
TObject* TStrings::Objects(int /*Index*/) const { return nullptr; }

void TStrings::SetObject(int /*Index*/, TObject* /*AObject*/) {}

int TStrings::Add(const std::string& S) {
  // Count is taken before the insert, so it is the new string's index; a list of 3 returns 3.
  int Index = Count();
  Insert(Index, S);
  return Index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject) {
  int Index = Count();
  InsertObject(Index, S, AObject);
  return Index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject) {
  InUpdate(*this, [&] {
    Insert(Index, S);
    SetObject(Index, AObject);
  });
}

void TStrings::AddStrings(const TStrings* Strings) {
  InUpdate(*this, [&] {
    // Object pointers are passed over as they are, so both lists then refer to the same objects.
    for (int I = 0; I < Strings->Count(); ++I) AddObject(Strings->Strings(I), Strings->Objects(I));
  });
}

void TStrings::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TStrings*>(Source);
  if (Other == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this early return, Clear would empty the source before AddStrings reads it.
  if (Other == this) return;
  InUpdate(*this, [&] {
    Clear();
    AddStrings(Other);
  });
}

int TStrings::IndexOf(const std::string& S) const {
  // Linear scan that returns the first match under the locale's collation with case ignored.
  for (int I = 0; I < Count(); ++I)
    if (AnsiCompareText(Strings(I), S) == 0) return I;
  return -1;
}

std::string TStrings::Text() const {
  std::string R;
  // Every string gets its own "\n": an empty list gives "", and a list holding one empty string
  // gives "\n".
  for (int I = 0; I < Count(); ++I) R += Strings(I) + "\n";
  return R;
}

void TStrings::SetText(const std::string& Value) {
  InUpdate(*this, [&] {
    Clear();
    size_t Start = 0;
    while (Start < Value.size()) {
      size_t End = Value.find_first_of("\r\n", Start);
      if (End == std::string::npos) {
        Add(Value.substr(Start));
        break;
      }
      Add(Value.substr(Start, End - Start));
      // A "\r\n" pair is skipped as one break, and a lone "\r" or "\n" is one break, so
      // "a\r\nb\rc" gives "a", "b", "c". A final break adds no empty string ("a\n" gives one
      // line), but "a\n\n" gives "a" and "".
      Start = End + ((Value[End] == '\r' && End + 1 < Value.size() && Value[End + 1] == '\n') ? 2 : 1);
    }
  });
}

void TStrings::BeginUpdate() {
  // Only the step from depth 0 to 1 tells the descendant that a bracket opened.
  if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate leaves the depth at 0 and notifies no one.
  if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool /*Updating*/) {}

// ---------------------------------------------------------------------------

TStringList::~TStringList() { OnChange = nullptr; }

void TStringList::CheckIndex(int Index, int Limit) const {
  // Limit is Count for reads and writes, and Count + 1 for Insert, so appending at the end is
  // allowed.
  if (Index < 0 || Index >= Limit) ListIndexError(Index);
}

void TStringList::Changed() {
  // Inside a bracket the change is only noted; the outer EndUpdate replays it through
  // SetUpdateState(false).
  if (UpdateCount() > 0) {
    FChangedWhileUpdating = true;
    return;
  }
  if (OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool Updating) {
  if (Updating || !FChangedWhileUpdating) return;
  // The flag is cleared first; Changed then runs with the depth already at 0, so OnChange fires.
  FChangedWhileUpdating = false;
  Changed();
}

std::string TStringList::Strings(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].first;
}

void TStringList::SetString(int Index, const std::string& S) {
  CheckIndex(Index, Count());
  FItems[static_cast<size_t>(Index)].first = S;
  Changed();
}

TObject* TStringList::Objects(int Index) const {
  CheckIndex(Index, Count());
  return FItems[static_cast<size_t>(Index)].second;
}

void TStringList::SetObject(int Index, TObject* AObject) {
  CheckIndex(Index, Count());
  FItems[static_cast<size_t>(Index)].second = AObject;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
  CheckIndex(Index, Count() + 1);
  // A new entry starts with no object; InsertObject sets one afterwards.
  FItems.insert(FItems.begin() + Index, {S, nullptr});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list is not a change and raises nothing.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TStringList::Sort() {
  // A list of fewer than two strings is left alone and raises no change.
  if (FItems.size() < 2) return;
  std::vector<const std::string*> Names;
  Names.reserve(FItems.size());
  for (const auto& Item : FItems) Names.push_back(&Item.first);
  // The permutation lists old indices in Name order; the items are moved into a new vector in that
  // order, and one change is raised for the whole sort.
  std::vector<size_t> Order = NameOrderPermutation(Names);
  std::vector<std::pair<std::string, TObject*>> Sorted;
  Sorted.reserve(FItems.size());
  for (size_t I : Order) Sorted.push_back(std::move(FItems[I]));
  FItems = std::move(Sorted);
  Changed();
}
