// The plug-in's application object: owner of long-lived objects, exception routing, message processing.
// The host owns the QApplication; this object never quits it and never changes its settings.
#pragma once

#include "platform/vcl/Types.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

namespace vcl {

// Lifetime hooks of forms and data modules. OnCreate needs the complete object and OnDestroy must run
// before the derived parts go away, so they cannot live in constructors and destructors.
class Lifecycle {
public:
  virtual ~Lifecycle() = default;
  virtual void afterConstruction() {}
  virtual void beforeDestruction() {}
};

// Frees a component: runs its destroy hook, then deletes it. Safe with nullptr.
// Use this (or Release for a form inside its own handler) instead of plain delete.
void Free(QObject *component);
template <class T> void FreeAndNil(T *&p) {
  T *old = p;
  p = nullptr;
  Free(old);
}

// Creates a component owned by AOwner and runs its create hook (OnCreate of a form or data module).
template <class T, class... Args> T *create(QObject *AOwner, Args &&...args) {
  T *c = new T(AOwner, std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<Lifecycle, T>)
    static_cast<Lifecycle *>(c)->afterConstruction();
  return c;
}

// Makes owner responsible for freeing obj. A widget owner becomes the Qt parent (windows stay windows);
// any other owner keeps a list and frees its objects, last first, when it is destroyed.
void setOwner(QObject *obj, QObject *owner);
QObject *ownerOf(const QObject *obj);
// Frees every object that owner owns, last first (forms and data modules do it when they are freed).
void freeOwned(QObject *owner);

using TExceptionEvent = std::function<void(TObject *Sender, const std::exception &E)>;

class TApplication : public QObject {
public:
  TApplication();
  ~TApplication() override;

  // Exception routing. handleException must be called inside a catch block (or given the exception):
  // a silent abort is dropped, anything else goes to the handler, or to a plain error box without one.
  void setOnException(TExceptionEvent handler) { onException_ = std::move(handler); }
  const TExceptionEvent &OnException() const { return onException_; }
  void handleException(TObject *Sender, std::exception_ptr e = std::current_exception()) noexcept;
  void ShowException(const std::exception &E);

  // Creates a form (or data module) owned by the application, stores it in ref, then runs its create hook.
  template <class T, class... Args> T *createForm(T *&ref, Args &&...args) {
    T *f = new T(this, std::forward<Args>(args)...);
    ref = f;
    if constexpr (std::is_base_of_v<Lifecycle, T>)
      static_cast<Lifecycle *>(f)->afterConstruction();
    return f;
  }

  // Objects owned by the application, in creation order (freed ones drop out).
  std::vector<QObject *> components() const;
  // Frees every object the application still owns, last created first.
  void freeComponents();

  // Processes pending events of the host's event loop (no-op without a QCoreApplication).
  void ProcessMessages();

  // The application window of a library exists only once asked for; DBSync asks first.
  void CreateHandle() { handleAllocated_ = true; }
  bool HandleAllocated() const { return handleAllocated_; }

  std::string Title() const { return title_; }
  void setTitle(std::string t) { title_ = std::move(t); }

private:
  TExceptionEvent onException_;
  bool handleAllocated_ = false;
  std::string title_;
};

// The one application object of this plug-in (each plug-in links its own copy of this library).
TApplication &Application();

// Event handlers of this plug-in now on the stack. A modal loop inside a handler keeps it counted, so
// code running inside that loop can tell that the plug-in's code is still below it.
int RunningHandlers();
// Called each time the outermost running handler has returned (its callers have not unwound yet).
void setOnHandlersReturned(std::function<void()> hook);

namespace detail {
struct HandlerScope {
  HandlerScope();
  ~HandlerScope();
  HandlerScope(const HandlerScope &) = delete;
  HandlerScope &operator=(const HandlerScope &) = delete;
};
} // namespace detail

// The slot wrapper: every event handler runs through it. Exceptions go to the application's handler.
template <class F> void guarded(TObject *sender, F &&f) noexcept {
  detail::HandlerScope scope;
  try {
    f();
  } catch (...) {
    Application().handleException(sender);
  }
}

inline void fire(const TNotifyEvent &ev, TObject *sender) noexcept {
  if (ev)
    guarded(sender, [&] { ev(sender); });
}

} // namespace vcl
