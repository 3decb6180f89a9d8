// The reader of stored form descriptions.
//
// A description is text of this shape (one object per form, children nested):
//
//   object MainForm: TMainForm
//     Left = 245
//     Caption = 'テキスト'
//     Font.Name = 'ＭＳ Ｐゴシック'
//     Anchors = [akLeft, akTop]
//     Items = ('50%' '40%')
//     Panels = <
//       item
//         Width = 75
//       end>
//     OnCreate = FormCreate
//     object StatusBar1: TStatusBar
//       ...
//     end
//   end
//
// Strings are quoted with ' (a doubled '' stands for one); #N adds the character with
// code N. Comments run from // to the end of a line.
//
// Reading follows the class library's order: each component is created with the root as
// owner, made a child of the enclosing component, named, put into the loading state and
// given its properties in stored order; references to other components are resolved when
// the whole description has been read (still loading); then every component's Loaded runs
// in reading order. Unknown classes, properties, handlers and components are errors that
// name the description and the line.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Consts.h"

class TReader {
 public:
  TReader(TComponent* Root, const TClassInfo& RootClass, std::string Text, std::string DescName);

  // Reads the description into the root, runs the reference fixups and Loaded hooks.
  void ReadRootComponent();

  TComponent* Root() const { return FRoot; }
  const std::string& DescName() const { return FDescName; }

  // Helpers for property setters.
  [[noreturn]] void Error(const TPropValue& V, const std::string& Msg) const;
  [[noreturn]] void BadValue(const TPropValue& V, const std::string& PropName) const;
  int Int(const TPropValue& V) const;
  Int64 Int64Value(const TPropValue& V) const;
  long double Float(const TPropValue& V) const;
  std::string Str(const TPropValue& V) const;
  bool Bool(const TPropValue& V) const;
  const std::string& Ident(const TPropValue& V) const;
  std::vector<std::string> StrList(const TPropValue& V) const;

  template <class E>
  E Enum(const TPropValue& V, std::initializer_list<std::pair<const char*, E>> Names) const {
    const std::string& S = Ident(V);
    for (const auto& [N, E2] : Names)
      if (TCaseLess::Equal(S, N)) return E2;
    BadValue(V, S);
  }

  template <class E, class M>
  E SetOf(const TPropValue& V, std::initializer_list<std::pair<const char*, M>> Names) const {
    if (V.K != TPropValue::Kind::Set) BadValue(V, "set");
    E Result;
    for (const std::string& S : V.Items) {
      bool Found = false;
      for (const auto& [N, M2] : Names)
        if (TCaseLess::Equal(S, N)) {
          Result << M2;
          Found = true;
        }
      if (!Found) BadValue(V, S);
    }
    return Result;
  }

  // The root's published handler named by V, as an event of type E.
  template <class E>
  E Method(const TPropValue& V) const {
    std::any A = MethodAny(V);
    if (const E* P = std::any_cast<E>(&A)) return *P;
    Error(V, Format(Consts::SUnknownMethod, FDescName, V.Line, Ident(V)));
  }

  // A reference to another component of the root, resolved at the end of reading.
  template <class T>
  void Reference(const TPropValue& V, std::function<void(T*)> Apply) {
    std::string Target = Ident(V);
    if (TCaseLess::Equal(Target, "nil")) {
      Apply(nullptr);
      return;
    }
    FFixups.push_back([this, V, Target, Apply]() {
      TComponent* C = FindByName(Target);
      T* Typed = dynamic_cast<T*>(C);
      if (Typed == nullptr) Error(V, Format(Consts::SUnknownReference, FDescName, V.Line, Target));
      Apply(Typed);
    });
  }

 private:
  struct Token;
  std::any MethodAny(const TPropValue& V) const;
  TComponent* FindByName(const std::string& N) const;
  void ReadObject(TComponent* Instance, const TClassInfo& Info, TComponent* ParentComp);
  TPropValue ReadValue();
  void ApplyProperty(TComponent* Instance, const TClassInfo& Info, const TPropAssign& A);

  // tokenizer
  void SkipSpace();
  bool AtEnd();
  std::string PeekWord();
  std::string ReadWord();
  std::string ReadQualifiedName();
  void Expect(char C);
  bool TryChar(char C);
  std::string ReadStringLiteral();
  [[noreturn]] void SyntaxError(const std::string& What) const;

  TComponent* FRoot;
  const TClassInfo& FRootClass;
  std::string FText;
  std::string FDescName;
  size_t FPos = 0;
  int FLine = 1;
  std::vector<TComponent*> FLoaded;
  std::vector<std::function<void()>> FFixups;
};

// Reads a description into an existing root component of the given class.
void ReadComponentDescription(TComponent* Root, const TClassInfo& RootClass, const std::string& Text,
                              const std::string& DescName);
