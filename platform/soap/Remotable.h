// The remotable base class of every data class, the per-thread data context of a call, and the
// base of invokable interfaces.
#pragma once

#include "platform/soap/TypeInfo.h"

#include <vector>

namespace soap {

class TDataContext;

// Base of data classes. An object created while a data context is active on its thread is listed in
// that context; it takes itself off that list when destroyed. Objects have identity: no copies.
class TRemotable {
public:
  TRemotable();
  virtual ~TRemotable();
  TRemotable(const TRemotable &) = delete;
  TRemotable &operator=(const TRemotable &) = delete;

  virtual const ClassInfo &classInfo() const = 0;
  TDataContext *dataContext() const { return dataContext_; }

private:
  friend class TDataContext;
  TDataContext *dataContext_ = nullptr;
};

// The data context of one call: active on the creating thread from construction to destruction,
// nesting over the context that was active before. It lists the data objects created meanwhile.
// Which of them are freed, and by whom, is the rule of whatever runs the call: destroying the context
// only forgets the objects still listed, so that an object owned elsewhere is never freed twice.
class TDataContext {
public:
  TDataContext();
  virtual ~TDataContext();
  TDataContext(const TDataContext &) = delete;
  TDataContext &operator=(const TDataContext &) = delete;

  static TDataContext *Active(); // of the calling thread, or null
  const std::vector<TRemotable *> &objectsToDestroy() const { return objects_; }

protected:
  virtual void AddObjectToDestroy(TRemotable *object);
  virtual void RemoveObjectToDestroy(TRemotable *object);

private:
  friend class TRemotable;
  std::vector<TRemotable *> objects_;
  TDataContext *previous_ = nullptr;
};

// Base of the service interfaces. Their operations are described by an InterfaceInfo that the
// interface registry reads; nothing here calls them.
class IInvokable {
public:
  virtual ~IInvokable() = default;
};

} // namespace soap
