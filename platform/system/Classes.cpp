/*
 * Implements the component tree and the class registry behind form reading. Each component keeps
 * the components it owns and a two-sided list of free-notification partners, and inserting,
 * removing and destroying keep both sides in step and announce the change through Notification.
 * One process-wide reporter receives exceptions that destruction cannot pass on. The registry maps
 * class names, ignoring ASCII case, to TClassInfo records chained through Parent, and property,
 * field and handler lookups walk that chain from the class toward its ancestors, a walk that
 * PublishOnly cuts short after the class itself.
 */
#include "Classes.h"

#include <algorithm>
#include <stdexcept>
#include <cctype>

#include "Consts.h"

void TPersistent::Assign(TPersistent* /*Source*/) {
  // Throws every time, so a descendant that can copy must override Assign without calling this
  // one.
  throw EConvertError("代入できません");
}

namespace {
std::function<void(const std::exception&)>& Reporter() {
  // A function-local static exists from its first use, whatever order static objects are built in;
  // it starts empty, and then ReportException drops exceptions.
  static std::function<void(const std::exception&)> R;
  return R;
}
}  // namespace

void SetExceptionReporter(std::function<void(const std::exception&)> R) { Reporter() = std::move(R); }

void ReportException(const std::exception& E) {
  if (Reporter()) Reporter()(E);
}

// ---------------------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Marking csDestroying first lets handlers and owned components see through Destroying that this
  // component is going away.
  BeginDestroy();
  // Tell the components that asked to hear of this one's removal.
  while (!FFreeNotifies.empty()) {
    TComponent* C = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // The link is removed from the partner's list before its Notification runs, so the partner
    // holds no pointer back to this dying component while it handles the removal.
    auto& Back = C->FFreeNotifies;
    Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
    C->Notification(this, opRemove);
  }
  // Free the owned components, the last created first.
  while (!FComponents.empty()) {
    TComponent* C = FComponents.back();
    // Remove clears the child's owner, so the child's destructor skips RemoveComponent;
    // BeforeDestruction is called here because a bare delete skips it, and its exception goes to
    // the reporter instead of out of a destructor.
    Remove(C);
    try {
      C->BeforeDestruction();
    } catch (const std::exception& E) {
      ReportException(E);
    }
    delete C;
  }
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::BeginDestroy() { FComponentState << csDestroying; }

void TComponent::SetName(const std::string& NewName) { FName = NewName; }

TComponent* TComponent::FindComponent(const std::string& AName) const {
  // An empty name never matches, not even a component whose name is empty.
  if (AName.empty()) return nullptr;
  for (TComponent* C : FComponents)
    if (TCaseLess::Equal(C->FName, AName)) return C;
  return nullptr;
}

void TComponent::Insert(TComponent* AComponent) {
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent) {
  AComponent->FOwner = nullptr;
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent), FComponents.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  Insert(AComponent);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  // Notification runs before Remove, so every child, the removed one included, still hears of the
  // removal.
  Notification(AComponent, opRemove);
  Remove(AComponent);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  // A repeated request adds nothing; otherwise both sides list each other, so whichever is
  // destroyed first tells the other.
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  if (AComponent != nullptr) {
    auto& Back = AComponent->FFreeNotifies;
    Back.erase(std::remove(Back.begin(), Back.end(), this), Back.end());
  }
}

void TComponent::SetLoadingState(bool On) {
  if (On)
    FComponentState << csLoading;
  else
    FComponentState >> csLoading;
}

void TComponent::SetReadingState(bool On) {
  if (On)
    FComponentState << csReading;
  else
    FComponentState >> csReading;
}

void TComponent::Loaded() { FComponentState >> csLoading; }

void TComponent::SetParentComponent(TComponent* /*Value*/) {}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) RemoveFreeNotification(AComponent);
  // Every owned component hears of it too, the last created first.
  for (size_t I = FComponents.size(); I-- > 0;) {
    if (I < FComponents.size()) FComponents[I]->Notification(AComponent, Operation);
  }
}

// ---------------------------------------------------------------------------

bool TCaseLess::operator()(const std::string& A, const std::string& B) const {
  // Bytes are compared after ASCII lower-casing, so "Button" and "BUTTON" are the same key.
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return std::tolower(static_cast<unsigned char>(X)) < std::tolower(static_cast<unsigned char>(Y));
  });
}

bool TCaseLess::Equal(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
      return false;
  return true;
}

namespace {
std::map<std::string, std::unique_ptr<TClassInfo>, TCaseLess>& Registry() {
  static std::map<std::string, std::unique_ptr<TClassInfo>, TCaseLess> R;
  return R;
}
}  // namespace

TClassInfo& RegisterClassInfo(const std::string& Name, const std::string& ParentName,
                              std::function<TComponent*(TComponent*)> Factory) {
  auto& R = Registry();
  // Asking again for a name returns the same record, so a class named as a parent before its own
  // registration gets a record without a factory that the later registration fills in.
  auto It = R.find(Name);
  if (It == R.end()) {
    auto Info = std::make_unique<TClassInfo>();
    Info->Name = Name;
    It = R.emplace(Name, std::move(Info)).first;
  }
  TClassInfo& Info = *It->second;
  // The parent is registered with no parent of its own, which leaves an existing parent chain as
  // it was.
  if (!ParentName.empty()) Info.Parent = &RegisterClassInfo(ParentName, "");
  if (Factory) Info.Create = std::move(Factory);
  return Info;
}

const TClassInfo* FindClassInfo(const std::string& Name) {
  auto& R = Registry();
  auto It = R.find(Name);
  return It == R.end() ? nullptr : It->second.get();
}

const TPropSetter* TClassInfo::FindProp(const std::string& PropName) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent) {
    auto It = C->Props.find(PropName);
    if (It != C->Props.end()) return &It->second;
    // The class's own Props are still searched; only the climb to its ancestors stops.
    if (C->PublishesOwnListOnly) break;
  }
  return nullptr;
}

void PublishOnly(TClassInfo& Info, std::initializer_list<const char*> Names) {
  for (const char* N : Names) {
    const std::string Sub = std::string(N) + ".";
    bool Found = false;
    // Info.Parent must already be set, or nothing is found and the call throws; a sub-property
    // must begin with the name and a dot, so "Font" takes "Font.Color" but not "FontSize".
    for (const TClassInfo* C = Info.Parent; C != nullptr; C = C->Parent)
      for (const auto& [Prop, Setter] : C->Props)
        if (TCaseLess::Equal(Prop, N) || (Prop.size() > Sub.size() && TCaseLess::Equal(Prop.substr(0, Sub.size()), Sub))) {
          Info.Props.emplace(Prop, Setter);  // the nearest ancestor's setter wins
          Found = true;
        }
    if (!Found) throw std::logic_error(std::string("published property without a setter: ") + N);
  }
  Info.PublishesOwnListOnly = true;
}

const TFieldSetter* TClassInfo::FindField(const std::string& FieldName) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent) {
    auto It = C->Fields.find(FieldName);
    if (It != C->Fields.end()) return &It->second;
  }
  return nullptr;
}

const TMethodMaker* TClassInfo::FindMethod(const std::string& MethodName) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent) {
    auto It = C->Methods.find(MethodName);
    if (It != C->Methods.end()) return &It->second;
  }
  return nullptr;
}

bool TClassInfo::InheritsFrom(const std::string& ClassName) const {
  for (const TClassInfo* C = this; C != nullptr; C = C->Parent)
    if (TCaseLess::Equal(C->Name, ClassName)) return true;
  return false;
}

void RegisterIgnoredProperties(TClassInfo& Info, std::initializer_list<const char*> Names) {
  // An empty setter accepts the value and changes nothing; an existing entry of that name is
  // replaced.
  for (const char* N : Names) Info.Props[N] = [](TPersistent*, TReader&, const TPropValue&) {};
}

void ListIndexError(int Index) { throw EListError(Format(Consts::SListIndexError, Index)); }
