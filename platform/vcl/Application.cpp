// The application object, component ownership and the exception routing of the slot wrapper.
#include "platform/vcl/Application.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace vcl {

namespace {

// The objects one owner is responsible for, in creation order. A child of the owner, so that an owner
// that is freed without its own destructor's help still frees them.
class OwnerList : public QObject {
public:
  // The fixed object name lets ownerList find this list among the owner's children.
  explicit OwnerList(QObject *owner) : QObject(owner) { setObjectName("vcl_owned"); }
  // As a Qt child, the list is destroyed with its owner and frees the owned objects then.
  ~OwnerList() override { freeAll(); }

  // A QPointer becomes null when its object is deleted elsewhere, so objects freed earlier are
  // skipped rather than deleted twice.
  std::vector<QPointer<QObject>> items;

  void freeAll() {
    // Objects left when no Qt application exists any more cannot be destroyed safely: leave them.
    if (!QCoreApplication::instance()) {
      items.clear();
      return;
    }
    while (!items.empty()) {
      // Taking from the back frees the last-created object first. Each entry is popped before
      // Free, so the list is already shorter if freeing touches it again.
      QPointer<QObject> p = items.back();
      items.pop_back();
      if (p)
        Free(p.data());
    }
  }
  void prune() {
    items.erase(std::remove_if(items.begin(), items.end(), [](const QPointer<QObject> &p) { return p.isNull(); }),
                items.end());
  }
};

OwnerList *ownerList(QObject *owner, bool create) {
  // Only direct children are searched, so an owned object's own list is never mistaken for its
  // owner's.
  auto *l = owner->findChild<OwnerList *>("vcl_owned", Qt::FindDirectChildrenOnly);
  if (!l && create)
    l = new OwnerList(owner);
  return l;
}

// The owner is kept as a dynamic property, so any QObject can have one.
const char *const kOwnerProperty = "vclOwner";

} // namespace

void setOwner(QObject *obj, QObject *owner) {
  if (!obj)
    return;
  // The object first leaves its old owner's list, so two owners never both free it.
  if (QObject *old = ownerOf(obj)) {
    if (auto *l = ownerList(old, false)) {
      l->items.erase(std::remove(l->items.begin(), l->items.end(), QPointer<QObject>(obj)), l->items.end());
    }
  }
  obj->setProperty(kOwnerProperty, QVariant::fromValue<QObject *>(owner));
  // A widget owned by a widget becomes its Qt child but keeps the Qt::Window flag, so it stays a
  // separate window. A widget with any other owner is detached from its parent widget, and a
  // non-widget becomes the owner's Qt child.
  if (auto *w = qobject_cast<QWidget *>(obj)) {
    if (auto *ow = qobject_cast<QWidget *>(owner))
      w->setParent(ow, w->windowFlags() | Qt::Window);
    else if (w->parentWidget())
      w->setParent(nullptr, w->windowFlags() | Qt::Window);
  } else if (owner) {
    obj->setParent(owner);
  }
  // Every owner also lists the object, so freeOwned can free it in reverse order with its destroy
  // hook.
  if (owner)
    ownerList(owner, true)->items.emplace_back(obj);
}

QObject *ownerOf(const QObject *obj) {
  if (!obj)
    return nullptr;
  return obj->property(kOwnerProperty).value<QObject *>();
}

void freeOwned(QObject *owner) {
  if (auto *l = ownerList(owner, false))
    l->freeAll();
}

void Free(QObject *component) {
  if (!component)
    return;
  // The hook runs while the whole object still exists, before delete tears down its derived parts.
  if (auto *l = dynamic_cast<Lifecycle *>(component))
    l->beforeDestruction();
  delete component;
}

TApplication::TApplication() { setObjectName("Application"); }

TApplication::~TApplication() { freeComponents(); }

std::vector<QObject *> TApplication::components() const {
  std::vector<QObject *> out;
  // ownerList takes a non-const owner; because create is false, nothing is added.
  if (auto *l = ownerList(const_cast<TApplication *>(this), false)) {
    for (const auto &p : l->items)
      if (p)
        out.push_back(p.data());
  }
  return out;
}

void TApplication::freeComponents() {
  if (auto *l = ownerList(this, false))
    l->freeAll();
}

void TApplication::ProcessMessages() {
  if (QCoreApplication::instance())
    QCoreApplication::processEvents();
}

void TApplication::ShowException(const std::exception &E) {
  MessageBoxRequest r;
  r.type = mtError;
  // Without a title, the caption falls back to the localized error text.
  r.caption = title_.empty() ? msgDlgTexts().Error : title_;
  r.text = E.what();
  r.buttons = {mbOK};
  r.buttonTexts = {msgDlgTexts().Buttons[mbOK]};
  // OK is the only button, so it is both the default and the cancel button.
  r.defaultButton = r.cancelButton = mbOK;
  messagePresenter().present(r);
}

void TApplication::handleException(TObject *Sender, std::exception_ptr e) noexcept {
  if (!e)
    return;
  try {
    try {
      std::rethrow_exception(e);
    } catch (const rtl::EAbort &) {
      return;
    } catch (const std::exception &E) {
      if (onException_)
        onException_(Sender, E);
      else
        ShowException(E);
    } catch (...) {
      // An exception not derived from std::exception is reported with a fixed text.
      const rtl::Exception unknown("Unknown exception");
      if (onException_)
        onException_(Sender, unknown);
      else
        ShowException(unknown);
    }
  } catch (const rtl::EAbort &) {
    // the handler ended silently
  } catch (const std::exception &inner) {
    // The handler itself failed: show that failure plainly rather than lose both.
    try {
      // If the handler or the box fails, that failure is shown instead. If showing it also fails,
      // it goes to stderr, so nothing leaves this noexcept function.
      ShowException(inner);
    } catch (...) {
      std::fprintf(stderr, "vcl: exception while showing an exception: %s\n", inner.what());
    }
  } catch (...) {
    std::fprintf(stderr, "vcl: unknown exception in the exception handler\n");
  }
}

namespace {
// Each HandlerScope raises this on entry and lowers it on exit; a value of 2 means a handler is
// running inside another handler's modal loop.
int g_runningHandlers = 0;
std::function<void()> &handlersReturnedHook() {
  // A function-local static is built on first use, whatever the order of static initialization.
  static std::function<void()> hook;
  return hook;
}
} // namespace

int RunningHandlers() { return g_runningHandlers; }
void setOnHandlersReturned(std::function<void()> hook) { handlersReturnedHook() = std::move(hook); }

detail::HandlerScope::HandlerScope() { ++g_runningHandlers; }

detail::HandlerScope::~HandlerScope() {
  // The hook runs only when the count returns to zero, that is, when the outermost handler ends.
  if (--g_runningHandlers != 0 || !handlersReturnedHook()) return;
  try {
    handlersReturnedHook()();
  } catch (...) {
    // A destructor is noexcept, so an exception escaping the hook would end the program; it is
    // caught and reported instead.
    std::fprintf(stderr, "vcl: exception in the handlers-returned hook\n");
  }
}

TApplication &Application() {
  // Destroyed when the library is unloaded; LibExit has freed what it owns by then.
  static TApplication app;
  return app;
}

} // namespace vcl
