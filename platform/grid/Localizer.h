// TcxLocalizer: translations of the grid suite's texts read from an INI file, one section per language,
// "key=text" lines inside. Selecting a language and activating the localizer puts its texts in force.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace grid {

class TcxLocalizer {
public:
  struct Language {
    std::string Name;                         // the section name as written
    std::map<std::string, std::string> Texts; // key -> translated text (UTF-8)
  };

  TcxLocalizer() = default;
  TcxLocalizer(const TcxLocalizer &) = delete;
  TcxLocalizer &operator=(const TcxLocalizer &) = delete;
  ~TcxLocalizer(); // an active localizer gives the built-in texts back

  // Replaces the languages by those of the file. Throws rtl::Exception naming the file when it cannot
  // be read. Lines that are not a section, a "key=text" pair, a comment or blank are skipped and
  // listed in Warnings(); the rest of the file still loads. Text that is not UTF-8 is read as Latin-1.
  void LoadFromFile(const std::filesystem::path &file);
  void LoadFromText(std::string_view text);

  const std::vector<Language> &Languages() const { return FLanguages; }
  const std::vector<std::string> &Warnings() const { return FWarnings; }

  // -1 selects none. Throws rtl::Exception for an index outside the loaded languages.
  int LanguageIndex() const { return FLanguageIndex; }
  void SetLanguageIndex(int index);

  bool Active() const { return FActive; }
  void SetActive(bool active);

private:
  void Apply();

  std::vector<Language> FLanguages;
  std::vector<std::string> FWarnings;
  int FLanguageIndex = -1;
  bool FActive = false;
};

// Folder of the running executable: the host's, since a plug-in runs inside it.
std::filesystem::path HostExecutableFolder();

// The translation file of the grid suite in the given folder ("traducaodevexpress.ini").
std::filesystem::path TranslationFile(const std::filesystem::path &folder);

// The data module's start-up step: when the translation file exists in the folder, load it, select the
// file's second language (the last one when it has fewer than two) and activate. A missing file changes
// nothing. Returns whether a file was loaded.
bool LoadTranslationFrom(TcxLocalizer &localizer, const std::filesystem::path &folder = HostExecutableFolder());

} // namespace grid
