// Popup menus and their items with shortcuts. A menu attached to a control (or form) opens as its context
// menu, and its shortcuts work while the focus is in that control (a form's: anywhere in the form); the
// nearest control's menu wins, as the form looks for a shortcut from the focused control outwards.
#pragma once

#include "platform/vcl/Control.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <string>

namespace vcl {

// A shortcut from a virtual key and shift state, or from its text ("Esc", "Enter", "F3", "Ctrl+P").
QKeySequence ShortCut(Word key, TShiftState shift = 0);
QKeySequence TextToShortCut(const std::string &text);
// Whether a key press is that shortcut (Enter and the keypad's Enter are the same key).
bool matchesShortCut(const QKeySequence &shortcut, const QKeyEvent &e);

class TMenuItem : public QAction, public Published {
public:
  // A caption of "-" makes a separator.
  explicit TMenuItem(QObject *owner, std::string_view name = {}, const std::string &caption = {});

  TNotifyEvent OnClick;

  std::string Name() const { return objectName().toStdString(); }
  void setName(std::string_view name) { setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size()))); }
  std::string Caption() const { return caption_; }
  void setCaption(const std::string &caption);
  QKeySequence ShortCutKey() const { return shortcut_; }
  void setShortCut(const QKeySequence &s);
  void setShortCut(const std::string &text) { setShortCut(TextToShortCut(text)); }
  std::string Hint() const { return hint_; }
  void setHint(const std::string &h);
  bool Enabled() const { return isEnabled(); }
  bool Visible() const { return isVisible(); }

  // Runs OnClick through the slot wrapper (a disabled item does nothing).
  void Click();

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

private:
  std::string caption_;
  std::string hint_;
  QKeySequence shortcut_;
};

class TPopupMenu : public QMenu, public Published {
public:
  explicit TPopupMenu(QWidget *parent, std::string_view name = {});

  TMenuItem *Add(std::string_view name, const std::string &caption, const std::string &shortcut = {});
  void Add(TMenuItem *item);
  std::vector<TMenuItem *> Items() const;
  // The visible, enabled item whose shortcut the key press is, or nullptr.
  TMenuItem *findShortCut(const QKeyEvent &e) const;
  void Popup(int x, int y);

  std::string Name() const { return objectName().toStdString(); }
};

// Makes menu the context menu of w and puts its shortcuts in force for w (nullptr detaches).
void attachPopupMenu(QWidget *w, TPopupMenu *menu);
TPopupMenu *popupMenuOf(const QWidget *w);

} // namespace vcl
