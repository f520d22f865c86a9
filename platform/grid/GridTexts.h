// The grid suite's own texts (empty-view text, date editor buttons and messages): built-in defaults that
// an active localizer replaces, and the suite's start and end for use inside a plug-in.
#pragma once

#include <map>
#include <string>

namespace grid {

enum class TextId {
  NoDataToDisplay, // painted by a table view without rows
  DateToday,       // date editor popup button
  DateClear,       // date editor popup button
  DateInvalid,     // message of the date editor for a date that does not exist
};

// The name under which a text is looked up in the translation file.
const char *TextKey(TextId id);
// The built-in text.
const char *DefaultText(TextId id);
// The text in force: the active localizer's translation when it has one, else the built-in text.
std::string Text(TextId id);

// Replaces the translations in force (keyed by TextKey); an empty table restores the built-in texts.
void SetActiveTranslations(std::map<std::string, std::string> texts);

// Start and end of the suite inside a library. Finalize drops any active translation so that nothing
// the suite keeps refers to objects of an unloading library.
void Initialize();
void Finalize();
bool Initialized();

} // namespace grid
