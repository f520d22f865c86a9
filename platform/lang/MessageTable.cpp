// The standard message-box texts of the three interface languages.
#include "platform/lang/MessageTable.h"

namespace lang {

namespace {
vcl::MsgDlgTexts make(const char *warning, const char *error, const char *information, const char *confirm,
                      std::array<std::string, vcl::mbCount_> buttons) {
  vcl::MsgDlgTexts t;
  t.Warning = warning;
  t.Error = error;
  t.Information = information;
  t.Confirm = confirm;
  t.Buttons = std::move(buttons);
  return t;
}
} // namespace

const MessageTable &standardMessageTable() {
  // Button order: Yes, No, OK, Cancel, Abort, Retry, Ignore, All, No To All, Yes To All, Help.
  static const MessageTable table = {
      make("Warning", "Error", "Information", "Confirm",
           {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All",
            "&Help"}),
      make("Advertencia", "Error", "Información", "Confirmar",
           {"&Sí", "&No", "OK", "Cancelar", "&Abortar", "&Reintente", "&Pasar por alto", "&Todo", "N&o a todo",
            "Sí &a todo", "&Ayudar"}),
      make("Warning", "Error", "Information", "Confirm",
           {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&All", "N&o to All", "Yes to &All",
            "&Help"}),
  };
  return table;
}

} // namespace lang
