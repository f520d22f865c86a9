// The language dispatcher and its links to the translators.
#include "platform/lang/Dispatcher.h"

#include "platform/lang/Translator.h"

#include <algorithm>

namespace lang {

TsiLangDispatcher::TsiLangDispatcher(QObject *owner, std::string_view name) : QObject(owner) {
  setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

TsiLangDispatcher::~TsiLangDispatcher() {
  // Forms may outlive the data module that holds the dispatcher; their translators then stand alone.
  for (TsiLang *t : translators_)
    t->dispatcherGone();
}

void TsiLangDispatcher::setLangNames(std::vector<std::string> names) {
  names_ = std::move(names);
  if (active_ > NumOfLanguages())
    active_ = 1;
}

void TsiLangDispatcher::setActiveLanguage(int language) {
  active_ = (language >= 1 && language <= NumOfLanguages()) ? language : 1;
  const std::vector<TsiLang *> linked = translators_;
  for (TsiLang *t : linked)
    t->setActiveLanguage(active_);
}

void TsiLangDispatcher::link(TsiLang *translator) {
  if (std::find(translators_.begin(), translators_.end(), translator) == translators_.end())
    translators_.push_back(translator);
}

void TsiLangDispatcher::unlink(TsiLang *translator) {
  translators_.erase(std::remove(translators_.begin(), translators_.end(), translator), translators_.end());
}

} // namespace lang
