// Message timers: ticks arrive through the message loop, between other messages.
#pragma once

#include <memory>

#include "Classes.h"

class TTimerPeer;  // Toolkit.h

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  // Milliseconds; 0 never fires. A new interval starts the count again.
  Cardinal Interval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  // Enabling a timer that is already enabled does not restart its interval.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TNotifyEvent OnTimer;
  void SetOnTimer(TNotifyEvent Value);

  void Loaded() override;

 private:
  void UpdateTimer();
  void Tick();
  Cardinal FInterval = 1000;
  bool FEnabled = true;
  std::unique_ptr<TTimerPeer> FTimer;
};

void RegisterTimerClasses();
