// Translators: table lookup and application of the texts to the form's components.
#include "platform/lang/Translator.h"

#include "platform/lang/Dispatcher.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"

#include <deque>

namespace lang {

TsiLang::TsiLang(QObject *form, std::string_view name) : QObject(form) {
  setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

// dispatcher_ is a QPointer and becomes null once the dispatcher is deleted. Unlinking here keeps
// the dispatcher from later calling a destroyed translator.
TsiLang::~TsiLang() {
  if (dispatcher_)
    dispatcher_->unlink(this);
}

void TsiLang::add(std::string component, std::string property, std::vector<std::string> texts) {
  table_.push_back({std::move(component), std::move(property), std::move(texts)});
}

void TsiLang::add(const std::vector<Translation> &table) { table_.insert(table_.end(), table.begin(), table.end()); }

// The first row with this component and property that has texts wins, and later duplicates are
// ignored. Example: texts {"a"} asked for language 3 gives i=2, which is out of range, so the
// result is "a".
std::optional<std::string> TsiLang::text(std::string_view component, std::string_view property, int language) const {
  for (const Translation &t : table_) {
    if (t.component != component || t.property != property || t.texts.empty())
      continue;
    const size_t i = size_t(language - 1);
    return language >= 1 && i < t.texts.size() ? t.texts[i] : t.texts.front();
  }
  return std::nullopt;
}

// The translator leaves the old dispatcher before joining the new one. Relinking the same
// dispatcher is harmless because link ignores duplicates.
void TsiLang::setDispatcher(TsiLangDispatcher *dispatcher) {
  if (dispatcher_)
    dispatcher_->unlink(this);
  dispatcher_ = dispatcher;
  if (dispatcher) {
    dispatcher->link(this);
    setActiveLanguage(dispatcher->ActiveLanguage());
  }
}

void TsiLang::setActiveLanguage(int language) {
  // With no dispatcher, languages 1..3 are accepted.
  const int count = dispatcher_ ? dispatcher_->NumOfLanguages() : 3;
  active_ = (language >= 1 && language <= count) ? language : 1;
  apply(active_);
}

QObject *TsiLang::find(const std::string &component) const {
  QObject *root = parent();
  if (!root)
    return nullptr;
  // The form itself matches only by its class name. A form given another class name therefore
  // keeps its caption even though the table has a row for its base class.
  if (auto *form = dynamic_cast<vcl::TForm *>(root); form && form->ClassName() == component)
    return root;
  const QString name = QString::fromStdString(component);
  if (root->objectName() == name)
    return root;
  // Breadth first, and never into another form: a form's own forms have their own translators.
  std::deque<QObject *> queue(root->children().begin(), root->children().end());
  while (!queue.empty()) {
    QObject *o = queue.front();
    queue.pop_front();
    // The check comes before its children are queued, so a nested form's whole subtree is skipped.
    if (dynamic_cast<vcl::TForm *>(o))
      continue;
    if (o->objectName() == name)
      return o;
    queue.insert(queue.end(), o->children().begin(), o->children().end());
  }
  return nullptr;
}

void TsiLang::apply(int language) {
  for (const Translation &t : table_) {
    if (t.texts.empty())
      continue;
    if (QObject *target = find(t.component)) {
      // language is not range-checked here. Language 0 gives size_t(-1), which is never below
      // size(), so it also falls back to the first text.
      const size_t i = size_t(language - 1);
      vcl::SetTextProperty(target, t.property, i < t.texts.size() ? t.texts[i] : t.texts.front());
    }
  }
  if (!messages_.empty()) {
    const size_t i = size_t(language - 1);
    // The message-box texts are global, so the last translator to apply wins.
    vcl::setMsgDlgTexts(i < messages_.size() ? messages_[i] : messages_.front());
  }
}

// Names are listed in table order, once per row, so a missing name repeated in several rows
// appears several times.
std::vector<std::string> TsiLang::missingComponents() const {
  std::vector<std::string> out;
  for (const Translation &t : table_)
    if (!find(t.component))
      out.push_back(t.component);
  return out;
}

} // namespace lang
