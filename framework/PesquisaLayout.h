// Pieces the stored forms of the search dialogs share: the white tool bar with its OK and cancel
// buttons, and the word-search panel with its column, operator, text and case controls.
#pragma once

#include "framework/PesquisaSql.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/ToolBar.h"

#include <string>
#include <vector>

struct TBarraPesquisa {
  vcl::TPanel *Panel_ToolBar;
  vcl::TToolBar *ToolBar1;
  vcl::TSpeedButton *B_OK;
  vcl::TSpeedButton *B_Cancela;
  vcl::TToolButton *ToolButton1;
  vcl::TSpeedButton *B_Localiza; // null without it
  vcl::TSpeedButton *B_Tabela;   // never visible
};
// The tool bar along the top of form: "&OK", "&Cancela", a divider, optionally "&Localizar"
// (disabled until there is a search text) and the hidden "&Tabela".
TBarraPesquisa CriaBarraPesquisa(QWidget *form, int width, bool comLocalizar);

struct TPainelPesquisa {
  vcl::TPanel *Panel1;
  vcl::TComboBox *ComboBox1; // the column to search
  vcl::TComboBox *ComboBox2; // the operators
  vcl::TEdit *Word_Search;
  vcl::TRadioButton *RadioMaiuscula;
  vcl::TRadioButton *RadioMinuscula;
  vcl::TRadioButton *RadioIdentico;
};
// The search panel (54 high, along the top under the tool bar), "&Maiúsculas" selected.
TPainelPesquisa CriaPainelPesquisa(QWidget *form, int width, const std::vector<std::string> &operadores);

struct TMenusPesquisa {
  vcl::TPopupMenu *PopupMenu1; // the form's and the list's: search (F3), OK (Enter), cancel (Esc)
  vcl::TMenuItem *Pesquisar1;
  vcl::TMenuItem *N1; // null without the separator
  vcl::TMenuItem *OK1;
  vcl::TMenuItem *Cancela1;
  vcl::TPopupMenu *PopupMenu2; // Enter where the search text is typed
  vcl::TMenuItem *Localizar;
};
TMenusPesquisa CriaMenusPesquisa(vcl::TControlBase *form, vcl::TControlBase *lista, const std::string &pesquisar,
                                 bool separador, std::string_view nomeLocalizar, const std::string &localizar,
                                 vcl::TControlBase *texto);

// The case option that the radio buttons select.
TCaixaPesquisa CaixaSelecionada(const TPainelPesquisa &painel);

// The value of the search the panel sets up, read for the kind of its column; text that is not the
// number or date the comparison needs is shown in a message box and ends the command silently, so that
// no statement runs and the text stays for the user to correct.
TValorPesquisa ValorDoPainel(const TPainelPesquisa &painel, const TTiposDasColunas &tipos);

// Operator lists in the order of each dialog.
const std::vector<std::string> &OperadoresIniciado(); // "Iniciado", "Finalizado", "Contendo", "=", ...
const std::vector<std::string> &OperadoresContendo(); // "Contendo", "Iniciado", "Finalizado", "=", ...
