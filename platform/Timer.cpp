#include "Timer.h"

#include "Forms.h"
#include "Reader.h"
#include "Toolkit.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() = default;

void TTimer::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  OnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (FTimer) FTimer->Stop();
  // The native timer runs without a handler too: OnTimer is a plain member that code may
  // assign directly, and a tick without one does nothing.
  if (Loading() || FInterval == 0 || !FEnabled) return;
  if (!FTimer) FTimer = Toolkit().Application->CreateTimer([this]() { Tick(); });
  FTimer->Start(FInterval);
}

void TTimer::Tick() {
  if (!FEnabled || !OnTimer) return;
  if (Application != nullptr)
    Application->Guard([this] { OnTimer(this); });
  else
    OnTimer(this);
}

void RegisterTimerClasses() {
  TClassInfo& Info = RegisterComponentClass<TTimer>("TTimer", "");
  RegisterProperty<TTimer>(Info, "Interval", [](TTimer* T, TReader& R, const TPropValue& V) {
    T->SetInterval(static_cast<Cardinal>(R.Int64Value(V)));
  });
  RegisterProperty<TTimer>(Info, "Enabled", [](TTimer* T, TReader& R, const TPropValue& V) {
    T->SetEnabled(R.Bool(V));
  });
  RegisterProperty<TTimer>(Info, "OnTimer", [](TTimer* T, TReader& R, const TPropValue& V) {
    T->OnTimer = R.Method<TNotifyEvent>(V);
  });
}
