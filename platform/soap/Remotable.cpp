// The remotable base class and the per-thread data context.
#include "platform/soap/Remotable.h"

#include <algorithm>

namespace soap {

namespace {
thread_local TDataContext *tActiveContext = nullptr;
}

TRemotable::TRemotable() {
  if (TDataContext *ctx = tActiveContext) {
    ctx->AddObjectToDestroy(this);
    dataContext_ = ctx;
  }
}

TRemotable::~TRemotable() {
  // The context the object was listed in, not whichever is active now: otherwise an object
  // created in one context and freed under another would stay listed as a dangling pointer.
  if (dataContext_)
    dataContext_->RemoveObjectToDestroy(this);
}

TDataContext::TDataContext() : previous_(tActiveContext) { tActiveContext = this; }

TDataContext::~TDataContext() {
  for (TRemotable *object : objects_)
    object->dataContext_ = nullptr;
  // Contexts nest; restore only if this one is still the innermost.
  if (tActiveContext == this)
    tActiveContext = previous_;
}

TDataContext *TDataContext::Active() { return tActiveContext; }

void TDataContext::AddObjectToDestroy(TRemotable *object) { objects_.push_back(object); }

void TDataContext::RemoveObjectToDestroy(TRemotable *object) {
  // Objects usually die in reverse order of creation: search from the back.
  auto it = std::find(objects_.rbegin(), objects_.rend(), object);
  if (it != objects_.rend())
    objects_.erase(std::next(it).base());
}

} // namespace soap
