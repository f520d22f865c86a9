// Translators: per-form tables of texts by component name and property, one text per language,
// applied to the form's components (found by object name) whenever the language changes. A translator
// may also carry the texts of the standard message boxes, which it then sets for the whole plug-in.
#pragma once

#include "platform/lang/Dispatcher.h"
#include "platform/lang/MessageTable.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {


struct Translation {
  std::string component; // a component's name, or the form's class name for the form itself
  std::string property;  // "Caption", "Hint", "Text"
  std::vector<std::string> texts; // texts[0] is language 1
};

class TsiLang : public QObject {
public:
  // form: the form (or other component tree) whose components it translates; it owns the translator.
  explicit TsiLang(QObject *form, std::string_view name = {});
  ~TsiLang() override;
  TsiLang(const TsiLang &) = delete;
  TsiLang &operator=(const TsiLang &) = delete;

  std::string Name() const { return objectName().toStdString(); }

  void add(std::string component, std::string property, std::vector<std::string> texts);
  void add(const std::vector<Translation> &table);
  const std::vector<Translation> &table() const { return table_; }
  // The text of one entry in a language (language 1 when that language has none), or nullopt.
  std::optional<std::string> text(std::string_view component, std::string_view property, int language) const;

  // The message-box texts this translator sets for the plug-in; empty: it leaves them alone.
  void setMessageTable(MessageTable table) { messages_ = std::move(table); }
  const MessageTable &messageTable() const { return messages_; }

  // Links to the dispatcher and takes its language at once (nullptr unlinks).
  void setDispatcher(TsiLangDispatcher *dispatcher);
  TsiLangDispatcher *Dispatcher() const { return dispatcher_; }

  int ActiveLanguage() const { return active_; }
  void setActiveLanguage(int language); // applies the table
  void Translate() { apply(active_); }

  // Components named in the table that the form lacks (a fault in the table, not in the form).
  std::vector<std::string> missingComponents() const;

private:
  friend class TsiLangDispatcher;
  void dispatcherGone() { dispatcher_ = nullptr; }
  void apply(int language);
  QObject *find(const std::string &component) const;

  std::vector<Translation> table_;
  MessageTable messages_;
  QPointer<TsiLangDispatcher> dispatcher_;
  int active_ = 1;
};

} // namespace lang
