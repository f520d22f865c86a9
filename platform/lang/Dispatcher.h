// The language dispatcher: the plug-in's interface language, which every linked translator follows.
#pragma once

#include <QObject>

#include <string>
#include <string_view>
#include <vector>

namespace lang {

class TsiLang;

// Languages are numbered from 1: 1 Portuguese, 2 Spanish, 3 English.
class TsiLangDispatcher : public QObject {
public:
  explicit TsiLangDispatcher(QObject *owner, std::string_view name = {});
  ~TsiLangDispatcher() override;
  TsiLangDispatcher(const TsiLangDispatcher &) = delete;
  TsiLangDispatcher &operator=(const TsiLangDispatcher &) = delete;

  std::string Name() const { return objectName().toStdString(); }
  const std::vector<std::string> &LangNames() const { return names_; }
  void setLangNames(std::vector<std::string> names);
  int NumOfLanguages() const { return int(names_.size()); }

  int ActiveLanguage() const { return active_; }
  // Switches every linked translator. A number outside 1..NumOfLanguages selects language 1.
  void setActiveLanguage(int language);

  // Translators link themselves (TsiLang::setDispatcher); linking applies the active language.
  void link(TsiLang *translator);
  void unlink(TsiLang *translator);
  const std::vector<TsiLang *> &translators() const { return translators_; }

private:
  std::vector<std::string> names_{"Portuguese", "Spanish", "English"};
  int active_ = 1;
  std::vector<TsiLang *> translators_;
};

} // namespace lang
