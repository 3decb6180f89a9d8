// Objects, components with ownership, events, and the class registry that the form
// reader uses to create components and apply their stored properties.
#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "Types.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  // Runs while the whole object still exists, before any destructor; forms raise their
  // destruction event here.
  virtual void BeforeDestruction() {}
  // Frees the object: BeforeDestruction, then the destructors. Objects of the class
  // library are freed this way, never with a bare delete.
  void Free() {
    try {
      BeforeDestruction();
    } catch (...) {
      delete this;
      throw;
    }
    delete this;
  }
};

// Where exceptions go that cannot travel further (from destruction, say); the
// application object installs its default handler here.
void SetExceptionReporter(std::function<void(const std::exception&)> Reporter);
void ReportException(const std::exception& E);

// Frees an object (when there is one) and clears the pointer that held it.
template <class T>
void FreeAndNil(T*& Obj) {
  T* P = Obj;
  Obj = nullptr;
  if (P != nullptr) P->Free();
}

// For std::unique_ptr holders of class-library objects.
struct TObjectDeleter {
  void operator()(TObject* Obj) const {
    if (Obj != nullptr) Obj->Free();
  }
};

class TPersistent : public TObject {
 public:
  // Copies the state of Source; the default refuses, as the class library does.
  virtual void Assign(TPersistent* Source);
};

// ---------------------------------------------------------------------------
// Events. Every event carries its sender; senders are compared by identity.

enum class TShiftStateMember { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateMember>;
inline constexpr TShiftStateMember ssShift = TShiftStateMember::ssShift;
inline constexpr TShiftStateMember ssAlt = TShiftStateMember::ssAlt;
inline constexpr TShiftStateMember ssCtrl = TShiftStateMember::ssCtrl;
inline constexpr TShiftStateMember ssLeft = TShiftStateMember::ssLeft;
inline constexpr TShiftStateMember ssRight = TShiftStateMember::ssRight;
inline constexpr TShiftStateMember ssMiddle = TShiftStateMember::ssMiddle;
inline constexpr TShiftStateMember ssDouble = TShiftStateMember::ssDouble;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Horizontal placement of a text: status-bar panels, labels.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TProgressStage { psStarting, psRunning, psEnding };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent =
    std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TCanResizeEvent =
    std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
using TProgressEvent = std::function<void(TObject* Sender, TProgressStage Stage, BYTE PercentDone,
                                          bool RedrawNow, const TRect& R, const std::string& Msg)>;

// ---------------------------------------------------------------------------
// Components

enum class TComponentStateMember { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateMember>;
inline constexpr TComponentStateMember csLoading = TComponentStateMember::csLoading;
inline constexpr TComponentStateMember csReading = TComponentStateMember::csReading;
inline constexpr TComponentStateMember csDestroying = TComponentStateMember::csDestroying;
inline constexpr TComponentStateMember csDesigning = TComponentStateMember::csDesigning;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  // Frees the owned components, the last created first.
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  virtual void SetName(const std::string& NewName);
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }
  TComponent* FindComponent(const std::string& AName) const;
  TComponentState ComponentState() const { return FComponentState; }
  bool Loading() const { return FComponentState.Contains(csLoading); }
  bool Destroying() const { return FComponentState.Contains(csDestroying); }

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Asks that AComponent be told (Notification with opRemove) when this one is freed.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Loading protocol used by the form reader.
  void SetLoadingState(bool On);
  void SetReadingState(bool On);
  // After-loading hook: the reader calls it once for every component it read, after all
  // references have been resolved; the default clears the loading state.
  virtual void Loaded();
  // The reader makes a component read inside another one a child of it where that
  // means something (controls inside windowed controls); the default does nothing.
  virtual void SetParentComponent(TComponent* Value);
  virtual TComponent* GetParentComponent() const { return nullptr; }

  // Removal notification: an owned or notification-linked component is being removed.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 protected:
  void BeginDestroy();  // marks csDestroying; called by destructors that need it early

 private:
  void Insert(TComponent* AComponent);
  void Remove(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
};


// ---------------------------------------------------------------------------
// Class registry and stored property values, as read from form descriptions.

struct TPropAssign;

struct TPropValue {
  enum class Kind { Integer, Float, String, Ident, Set, List, Collection };
  Kind K = Kind::Integer;
  Int64 Int = 0;
  long double Float = 0;
  std::string Str;                          // String text or identifier
  std::vector<std::string> Items;           // Set members or List strings
  std::vector<std::vector<TPropAssign>> Coll;  // collection items, each a list of properties
  int Line = 0;
};

struct TPropAssign {
  std::string Name;
  TPropValue Value;
};

class TReader;
using TPropSetter = std::function<void(TPersistent* Instance, TReader& Reader, const TPropValue& V)>;
using TFieldSetter = std::function<bool(TComponent* Root, TComponent* Value)>;
using TMethodMaker = std::function<std::any(TComponent* Root)>;

// ASCII letter case ignored: names of classes, properties, components and handlers.
struct TCaseLess {
  bool operator()(const std::string& A, const std::string& B) const;
  static bool Equal(const std::string& A, const std::string& B);
};

struct TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  std::function<TComponent*(TComponent* Owner)> Create;  // empty for classes made by hand
  std::map<std::string, TPropSetter, TCaseLess> Props;
  std::map<std::string, TFieldSetter, TCaseLess> Fields;   // published fields of a form
  std::map<std::string, TMethodMaker, TCaseLess> Methods;  // published handlers of a form
  // A class that publishes a chosen set of its ancestors' properties holds them all in
  // Props; the ancestors' others are not its properties.
  bool PublishesOwnListOnly = false;

  const TPropSetter* FindProp(const std::string& PropName) const;
  const TFieldSetter* FindField(const std::string& FieldName) const;
  const TMethodMaker* FindMethod(const std::string& MethodName) const;
  bool InheritsFrom(const std::string& ClassName) const;
};

// Registers (or returns the registered) class of that name. ParentName may be empty.
TClassInfo& RegisterClassInfo(const std::string& Name, const std::string& ParentName,
                              std::function<TComponent*(TComponent*)> Factory = {});
const TClassInfo* FindClassInfo(const std::string& Name);

// Makes Names (each with its sub-properties, "Font" with "Font.Name"...) the only
// properties of the ancestors that the class publishes.
void PublishOnly(TClassInfo& Info, std::initializer_list<const char*> Names);

template <class T>
TClassInfo& RegisterComponentClass(const std::string& Name, const std::string& ParentName) {
  return RegisterClassInfo(Name, ParentName, [](TComponent* Owner) -> TComponent* { return new T(Owner); });
}

template <class T>
void RegisterProperty(TClassInfo& Info, const std::string& PropName,
                      std::function<void(T*, TReader&, const TPropValue&)> Setter) {
  Info.Props[PropName] = [Setter](TPersistent* Instance, TReader& R, const TPropValue& V) {
    Setter(static_cast<T*>(Instance), R, V);
  };
}

// Raises EListError for Index, an index outside a list.
[[noreturn]] void ListIndexError(int Index);

// Properties of the original class library that are stored but mean nothing here.
void RegisterIgnoredProperties(TClassInfo& Info, std::initializer_list<const char*> Names);

template <class Form, class Comp>
void RegisterField(TClassInfo& Info, const std::string& FieldName, Comp* Form::*Field) {
  Info.Fields[FieldName] = [Field](TComponent* Root, TComponent* Value) -> bool {
    auto* Typed = dynamic_cast<Comp*>(Value);
    if (Value != nullptr && Typed == nullptr) return false;
    static_cast<Form*>(Root)->*Field = Typed;
    return true;
  };
}

// A published handler of a form bound to an event: the call, and the handler's name,
// which MethodName reads back.
template <class... A>
struct TPublishedHandler {
  std::function<void(A...)> Call;
  std::string Name;
  void operator()(A... Args) const { Call(std::forward<A>(Args)...); }
};

template <class Form, class... A>
void RegisterMethod(TClassInfo& Info, const std::string& MethodName, void (Form::*Method)(A...)) {
  Info.Methods[MethodName] = [Method, MethodName](TComponent* Root) -> std::any {
    Form* F = static_cast<Form*>(Root);
    return std::function<void(A...)>(TPublishedHandler<A...>{
        [F, Method](A... Args) { (F->*Method)(std::forward<A>(Args)...); }, MethodName});
  };
}

// The name of the published handler that an event is bound to, as the form description
// names it; empty for an event bound in code or not at all.
template <class... A>
std::string MethodName(const std::function<void(A...)>& Event) {
  const auto* H = Event.template target<TPublishedHandler<A...>>();
  return H != nullptr ? H->Name : std::string();
}
