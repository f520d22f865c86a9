// INI reading and activation of the grid suite's localizer.
#include "platform/grid/Localizer.h"

#include "platform/grid/GridTexts.h"
#include "platform/rtl/Exceptions.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace grid {
namespace {

// Only the lead-byte ranges and the count and form of the continuation bytes are checked; a lead
// byte outside the listed ranges makes the whole text count as not UTF-8.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if (c >= 0xE0 && c <= 0xEF) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    // Fewer bytes are left than the sequence needs, so a sequence cut off at the end fails.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += extra + 1;
  }
  return true;
}

// Each byte at or above 0x80 becomes two bytes, hence the reserve of twice the size; for example
// 0xE9 gives 0xC3 (0xC0|3) and 0xA9 (0x80|0x29).
std::string Latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string_view TrimView(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

} // namespace

TcxLocalizer::~TcxLocalizer() {
  if (FActive) SetActiveTranslations({});
}

void TcxLocalizer::LoadFromFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw rtl::Exception("Não foi possível ler o arquivo de tradução \"" + file.string() + "\".");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw rtl::Exception("Não foi possível ler o arquivo de tradução \"" + file.string() + "\".");
  LoadFromText(bytes);
}

void TcxLocalizer::LoadFromText(std::string_view raw) {
  // A leading UTF-8 byte-order mark is dropped before the encoding test.
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  const std::string text = ValidUtf8(raw) ? std::string(raw) : Latin1ToUtf8(raw);

  std::vector<Language> languages;
  std::vector<std::string> warnings;
  Language *current = nullptr;
  size_t pos = 0;
  int lineNo = 0;
  // Using <= processes a last line that has no trailing newline; a text ending in a newline yields
  // one extra empty line, which is skipped.
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = TrimView(std::string_view(text).substr(pos, end - pos));
    ++lineNo;
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        warnings.push_back("linha " + std::to_string(lineNo) + ": seção sem \"]\"");
        // Clearing the section makes the following pairs warn as outside a section until a
        // well-formed header appears.
        current = nullptr;
        continue;
      }
      const std::string name(TrimView(line.substr(1, line.size() - 2)));
      current = nullptr;
      // A repeated section name reopens the earlier language, so its pairs merge; the pointer into
      // the vector stays valid because the vector only grows at a new section, which resets it.
      for (auto &l : languages)
        if (l.Name == name) current = &l;
      if (!current) {
        languages.push_back({name, {}});
        current = &languages.back();
      }
      continue;
    }
    const auto eq = line.find('=');
    // A line without '=' or with an empty key is a warning, not an error.
    if (eq == std::string_view::npos || eq == 0) {
      warnings.push_back("linha " + std::to_string(lineNo) + ": não é \"chave=texto\"");
      continue;
    }
    if (!current) {
      warnings.push_back("linha " + std::to_string(lineNo) + ": texto fora de uma seção");
      continue;
    }
    // A key given twice in one language keeps its last text.
    current->Texts[std::string(TrimView(line.substr(0, eq)))] = std::string(TrimView(line.substr(eq + 1)));
  }

  const bool wasActive = FActive;
  FLanguages = std::move(languages);
  FWarnings = std::move(warnings);
  // The old index may not fit the new languages, so none is selected; an active localizer then
  // falls back to the built-in texts until an index is set.
  FLanguageIndex = -1;
  if (wasActive) Apply();
}

void TcxLocalizer::SetLanguageIndex(int index) {
  if (index < -1 || index >= static_cast<int>(FLanguages.size()))
    throw rtl::Exception("Índice de idioma inválido: " + std::to_string(index));
  FLanguageIndex = index;
  if (FActive) Apply();
}

void TcxLocalizer::SetActive(bool active) {
  FActive = active;
  Apply();
}

void TcxLocalizer::Apply() {
  if (FActive && FLanguageIndex >= 0) SetActiveTranslations(FLanguages[FLanguageIndex].Texts);
  else SetActiveTranslations({});
}

std::filesystem::path HostExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the link the result is an empty path, and LoadTranslationFrom then loads nothing.
  if (ec) return {};
  return exe.parent_path();
}

std::filesystem::path TranslationFile(const std::filesystem::path &folder) {
  return folder / "traducaodevexpress.ini";
}

bool LoadTranslationFrom(TcxLocalizer &localizer, const std::filesystem::path &folder) {
  const auto file = TranslationFile(folder);
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
  localizer.LoadFromFile(file);
  const int count = static_cast<int>(localizer.Languages().size());
  // Picks index 1 with two or more languages, 0 with one, and -1 (none) for a file with no
  // sections.
  localizer.SetLanguageIndex(count >= 2 ? 1 : count - 1);
  localizer.SetActive(true);
  return true;
}

} // namespace grid
