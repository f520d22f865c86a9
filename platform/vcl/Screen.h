// The screen's cursor (hourglass while something runs) and the clipboard.
#pragma once

#include "platform/vcl/Types.h"

#include <string>

namespace vcl {

class TScreen {
public:
  TCursor Cursor() const { return cursor_; }
  // Sets the cursor of the whole application; crDefault gives the windows back their own.
  void setCursor(TCursor c);
  int Width() const;
  int Height() const;

private:
  TCursor cursor_ = crDefault;
};
TScreen &Screen();

// Sets the screen's cursor and puts the previous one back when it goes, also on an exception.
class ScopedCursor {
public:
  explicit ScopedCursor(TCursor c = crHourGlass) : previous_(Screen().Cursor()) { Screen().setCursor(c); }
  ~ScopedCursor() { Screen().setCursor(previous_); }
  ScopedCursor(const ScopedCursor &) = delete;
  ScopedCursor &operator=(const ScopedCursor &) = delete;

private:
  TCursor previous_;
};

class TClipboard {
public:
  std::string AsText() const;
  void setAsText(const std::string &text);
  void Clear();
};
TClipboard &Clipboard();

} // namespace vcl
